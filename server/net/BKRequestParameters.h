#pragma once

#include <string>

#include "server/data/BKDataSend.h"
#include "server/data/BKDataSendAskLife.h"
#include "server/data/BKDataSendBindFacebook.h"
#include "server/data/BKDataSendLogin.h"
#include "server/data/BKDataSendUploadToken.h"

// The form parameters of each request to the game server. Every value is percent-encoded, so
// nothing a player, the platform or a server hands us can add or split a parameter, and texts
// of any length go out whole.
class BKRequestParameters {
public:
    // "lang=…&devicetype=2&userid=…&sessionid=…&version=…", which every request carries.
    static std::string common(const BKDataSend& data);

    static std::string login(const BKDataSendLogin& data);
    static std::string askLife(const BKDataSendAskLife& data);
    // sendLife and confirmLife name the friends the same way.
    static std::string friendIds(const BKDataSendAskLife& data);
    static std::string uploadToken(const BKDataSendUploadToken& data);
    // The expiration date is written with six decimals.
    static std::string bindFacebook(const BKDataSendBindFacebook& data);

    // The device type this platform reports.
    static constexpr int kDeviceType = 2;
};
