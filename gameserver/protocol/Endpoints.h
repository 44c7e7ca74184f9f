#pragma once

#include <array>
#include <string_view>

namespace gameserver {

// Every address the server answers; the metrics count by it.
enum class Endpoint {
    Login,
    AskLife,
    GiveLife,
    AcceptLife,
    AsksReceived,
    GiftsPending,
    PushToken,
    BindFacebook,
    Healthz,
    Metrics,
    Unknown,
};

constexpr std::size_t endpointCount = static_cast<std::size_t>(Endpoint::Unknown) + 1;

class Endpoints {
public:
    // The request target's path, with the query dropped and runs of "/" read as one — the
    // client writes "//user/login/v1.0".
    static Endpoint of(std::string_view target);
    // The path as the protocol writes it ("/user/login/v1.0"); "other" for Unknown.
    static std::string_view path(Endpoint endpoint);
    static bool isGameRequest(Endpoint endpoint) { return endpoint < Endpoint::Healthz; }
};

}  // namespace gameserver
