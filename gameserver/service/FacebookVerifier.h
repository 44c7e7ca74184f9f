#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

// Checks that an access token belongs to the Facebook user who claims it.
class FacebookVerifier {
public:
    enum class Verdict { Accepted, Refused, Unavailable };

    virtual ~FacebookVerifier() = default;
    virtual Verdict verify(std::uint64_t facebookUid, const std::string& accessToken) = 0;
};

// Development: every token is accepted. The server says so in its log when it starts.
class AcceptingFacebookVerifier : public FacebookVerifier {
public:
    Verdict verify(std::uint64_t, const std::string&) override { return Verdict::Accepted; }
};

}  // namespace gameserver
