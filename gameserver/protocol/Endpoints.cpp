/*
 * Maps request targets to endpoints and back through one table indexed by the enum's value. A
 * target that matches no entry becomes Unknown.
 */
#include "gameserver/protocol/Endpoints.h"

#include <string>

namespace gameserver {
namespace {

// Must keep the order of Endpoint, because both lookups cast between index and enum value.
constexpr std::array<std::string_view, endpointCount> paths = {
    "/user/login/v1.0",
    "/friend/asklife/v1.0",
    "/friend/givelife/v1.0",
    "/friend/givelife/accept/v1.0",
    "/friend/asklife/received/v1.0",
    "/friend/givelife/list/v1.0",
    "/user/iospush/create/v1.0",
    "/friend/bind/facebook/v1.0",
    "/healthz",
    "/metrics",
    "other",
};

}  // namespace

Endpoint Endpoints::of(std::string_view target) {
    target = target.substr(0, target.find('?'));
    // Measured after the query is cut but before slashes are merged, so it also bounds the copy
    // below.
    if (target.size() > 64) {
        return Endpoint::Unknown;
    }
    std::string path;
    for (char c : target) {
        if (c != '/' || path.empty() || path.back() != '/') {
            path.push_back(c);
        }
    }
    for (std::size_t i = 0; i + 1 < endpointCount; ++i) {
        if (path == paths[i]) {
            return static_cast<Endpoint>(i);
        }
    }
    return Endpoint::Unknown;
}

std::string_view Endpoints::path(Endpoint endpoint) {
    return paths[static_cast<std::size_t>(endpoint)];
}

}  // namespace gameserver
