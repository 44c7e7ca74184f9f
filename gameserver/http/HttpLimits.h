#pragma once

#include <chrono>
#include <cstdint>

namespace gameserver {

// What one client may ask of the HTTP front.
struct HttpLimits {
    std::uint32_t maxBodyBytes = 262144;
    std::uint32_t maxHeaderBytes = 8192;
    // For reading one request (or waiting for the next on a kept-alive connection) and for
    // writing one answer.
    std::chrono::seconds requestTimeout{15};
    int maxConnections = 4096;
};

}  // namespace gameserver
