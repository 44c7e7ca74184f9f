#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "gameserver/protocol/Endpoints.h"

namespace gameserver {

// Counters in the Prometheus text format: requests, errors (HTTP 4xx/5xx or a STATUS 0 answer)
// and a latency histogram, by path; open and refused connections. Lock-free: every I/O and
// worker thread records into it at once.
class Metrics {
public:
    static constexpr std::array<double, 12> bucketBounds = {
        0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 2.5};

    void recordRequest(Endpoint endpoint, double seconds, bool failed);
    void connectionOpened() { openConnections_.fetch_add(1, std::memory_order_relaxed); }
    void connectionClosed() { openConnections_.fetch_sub(1, std::memory_order_relaxed); }
    void connectionRefused() { refusedConnections_.fetch_add(1, std::memory_order_relaxed); }
    std::int64_t openConnections() const {
        return openConnections_.load(std::memory_order_relaxed);
    }
    std::string text() const;

private:
    struct PathCounters {
        std::atomic<std::uint64_t> requests{0};
        std::atomic<std::uint64_t> errors{0};
        std::atomic<std::uint64_t> microseconds{0};
        std::array<std::atomic<std::uint64_t>, bucketBounds.size()> buckets{};
    };

    std::array<PathCounters, endpointCount> paths_;
    std::atomic<std::int64_t> openConnections_{0};
    std::atomic<std::uint64_t> refusedConnections_{0};
};

}  // namespace gameserver
