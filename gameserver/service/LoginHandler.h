#pragma once

#include "gameserver/config/ServerSettings.h"
#include "gameserver/protocol/ProtocolAnswer.h"
#include "gameserver/service/RequestContext.h"
#include "gameserver/storage/GameStore.h"

namespace gameserver {

// "/user/login/v1.0": the account of the device (made on first sight), a fresh session, and
// the server-sent settings.
class LoginHandler {
public:
    LoginHandler(const ServerSettings& settings, GameStore& store)
        : settings_(settings), store_(store) {}
    ProtocolAnswer handle(const RequestContext& request);

private:
    const ServerSettings& settings_;
    GameStore& store_;
};

}  // namespace gameserver
