#pragma once

#include "gameserver/config/ServerSettings.h"
#include "gameserver/protocol/ProtocolAnswer.h"
#include "gameserver/service/RequestContext.h"
#include "gameserver/storage/GameStore.h"

namespace gameserver {

// The five requests of the friends' lives exchange, for a player whose session is checked.
class LivesHandler {
public:
    LivesHandler(const ServerSettings& settings, GameStore& store)
        : settings_(settings), store_(store) {}

    ProtocolAnswer askLife(const RequestContext& request);
    ProtocolAnswer giveLife(const RequestContext& request);
    ProtocolAnswer acceptGifts(const RequestContext& request);
    ProtocolAnswer receivedAsks(const RequestContext& request);
    ProtocolAnswer pendingGifts(const RequestContext& request);

private:
    const ServerSettings& settings_;
    GameStore& store_;
};

}  // namespace gameserver
