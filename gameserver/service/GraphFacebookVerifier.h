#pragma once

#include "gameserver/service/FacebookVerifier.h"

namespace gameserver {

// Asks the configured address — Facebook's "/me" of the Graph service, or a stand-in with the
// same answer — who owns the token: GET address?fields=id&access_token=TOKEN, answered
// {"id": "<user id>"}. The token is accepted when that id is the claimed one.
class GraphFacebookVerifier : public FacebookVerifier {
public:
    explicit GraphFacebookVerifier(std::string address) : address_(std::move(address)) {}
    Verdict verify(std::uint64_t facebookUid, const std::string& accessToken) override;

private:
    std::string address_;
};

}  // namespace gameserver
