#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// What identifies this device at login.
class BKDataSendLogin : public BKDataSend {
public:
    std::string deviceid;
    std::string mac;
    std::string country;
    std::string nickname;
};
