#pragma once

#include "gameserver/protocol/ProtocolAnswer.h"
#include "gameserver/service/FacebookVerifier.h"
#include "gameserver/service/RequestContext.h"
#include "gameserver/storage/GameStore.h"

namespace gameserver {

// The two uploads of a player's other identities: the push token and the Facebook binding.
class UploadHandler {
public:
    UploadHandler(GameStore& store, FacebookVerifier& verifier)
        : store_(store), verifier_(verifier) {}

    ProtocolAnswer pushToken(const RequestContext& request);
    ProtocolAnswer bindFacebook(const RequestContext& request);

private:
    GameStore& store_;
    FacebookVerifier& verifier_;
};

}  // namespace gameserver
