#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// The push-notification token of this device, for the server to reach it.
class BKDataSendUploadToken : public BKDataSend {
public:
    std::string token;
    std::string deviceid;
};
