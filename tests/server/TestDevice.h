#pragma once

#include <string>

#include "bridge/DDBackend.h"

// The platform as a test names it: one device, its name and the app's version and language.
// Everything else keeps the neutral answers.
class TestDevice : public DDBackend {
public:
    std::string getAppVersion() override { return version; }
    std::string getLanguageCode() override { return language; }
    std::string getCountryCode() override { return country; }
    std::string getDeviceID() override { return deviceId; }
    std::string getDeviceMac() override { return mac; }
    std::string getDeviceName() override { return name; }

    std::string version = "1.0 beta";
    std::string language = "en";
    std::string country = "GB";
    std::string deviceId = "device-a";
    std::string mac = "02:00:00:00:00:0a";
    std::string name = "Ana's phone";
};
