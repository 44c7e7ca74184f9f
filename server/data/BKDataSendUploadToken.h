#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// The push-notification token of this device, for the server to reach it.
class BKDataSendUploadToken : public BKDataSend {
public:
    // The given push token and the platform's device id.
    bool fillData(const std::string& pushToken);

    std::string token;
    std::string deviceid;
};
