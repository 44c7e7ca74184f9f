#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "gameserver/config/ServerSettings.h"
#include "gameserver/protocol/Endpoints.h"
#include "gameserver/protocol/ProtocolAnswer.h"
#include "gameserver/service/FacebookVerifier.h"
#include "gameserver/service/LivesHandler.h"
#include "gameserver/service/LoginHandler.h"
#include "gameserver/service/UploadHandler.h"
#include "gameserver/storage/GameStore.h"

namespace gameserver {

// The eight game requests: decodes the form, checks the session of every request but login
// (userid and sessionid must be that player's current login, or nothing happens), and hands
// the request to its handler. Safe to call from many threads at once.
class GameService {
public:
    using Clock = std::function<std::int64_t()>;

    GameService(const ServerSettings& settings, GameStore& store, FacebookVerifier& verifier,
                Clock clock);
    // endpoint must be one of the eight game requests.
    ProtocolAnswer handle(Endpoint endpoint, std::string_view body);

private:
    GameStore& store_;
    Clock clock_;
    LoginHandler login_;
    LivesHandler lives_;
    UploadHandler uploads_;
};

}  // namespace gameserver
