#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// What identifies this device at login.
class BKDataSendLogin : public BKDataSend {
public:
    // The device id is the platform's, else the one stored from an earlier run, else the
    // network address; the first one found is stored (in the protected settings) for good.
    bool fillData();

    std::string deviceid;
    std::string mac;
    std::string country;
    std::string nickname;
};
