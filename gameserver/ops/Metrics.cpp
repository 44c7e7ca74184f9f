/*
 * Counts requests per endpoint with relaxed atomic additions and renders the totals as Prometheus
 * text. Recording puts a request in at most one latency bucket, and text adds the buckets up while
 * it prints. The counters are loaded one by one, so output produced while requests are being
 * recorded is not a single snapshot.
 */
#include "gameserver/ops/Metrics.h"

#include <sstream>

namespace gameserver {

void Metrics::recordRequest(Endpoint endpoint, double seconds, bool failed) {
    PathCounters& counters = paths_[static_cast<std::size_t>(endpoint)];
    counters.requests.fetch_add(1, std::memory_order_relaxed);
    if (failed) {
        counters.errors.fetch_add(1, std::memory_order_relaxed);
    }
    // Kept as whole microseconds so that an integer atomic can hold the sum: 0.25 s adds 250000,
    // and text divides by 1e6 again. The duration must not be negative, since it is cast to an
    // unsigned type.
    counters.microseconds.fetch_add(static_cast<std::uint64_t>(seconds * 1e6),
                                    std::memory_order_relaxed);
    // Buckets are stored once each; the text sums them into Prometheus' cumulative counts.
    for (std::size_t i = 0; i < bucketBounds.size(); ++i) {
        // The bounds ascend, so the first match is the tightest: 0.003 s lands in the 0.005
        // bucket. A request slower than 2.5 s lands in none and shows up only in the request
        // count.
        if (seconds <= bucketBounds[i]) {
            counters.buckets[i].fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
}

std::string Metrics::text() const {
    std::ostringstream out;
    auto label = [](std::size_t index) {
        // The brace is left open so that the histogram lines can add their "le" label; the other
        // lines close it themselves.
        return "{path=\"" + std::string(Endpoints::path(static_cast<Endpoint>(index))) + "\"";
    };
    out << "# HELP gravelurk_requests_total Requests answered, by path.\n"
           "# TYPE gravelurk_requests_total counter\n";
    for (std::size_t i = 0; i < endpointCount; ++i) {
        out << "gravelurk_requests_total" << label(i) << "} " << paths_[i].requests.load() << "\n";
    }
    out << "# HELP gravelurk_request_errors_total Requests refused or failed, by path.\n"
           "# TYPE gravelurk_request_errors_total counter\n";
    for (std::size_t i = 0; i < endpointCount; ++i) {
        out << "gravelurk_request_errors_total" << label(i) << "} " << paths_[i].errors.load()
            << "\n";
    }
    out << "# HELP gravelurk_request_duration_seconds Time from request to answer, by path.\n"
           "# TYPE gravelurk_request_duration_seconds histogram\n";
    for (std::size_t i = 0; i < endpointCount; ++i) {
        std::uint64_t cumulative = 0;
        for (std::size_t b = 0; b < bucketBounds.size(); ++b) {
            // Stored buckets of 2, 0 and 3 print as 2, 2 and 5.
            cumulative += paths_[i].buckets[b].load();
            out << "gravelurk_request_duration_seconds_bucket" << label(i) << ",le=\""
                << bucketBounds[b] << "\"} " << cumulative << "\n";
        }
        // Loaded once so that the +Inf bucket and the _count line agree even while requests are
        // being recorded.
        std::uint64_t count = paths_[i].requests.load();
        out << "gravelurk_request_duration_seconds_bucket" << label(i) << ",le=\"+Inf\"} " << count
            << "\n";
        out << "gravelurk_request_duration_seconds_sum" << label(i) << "} "
            << static_cast<double>(paths_[i].microseconds.load()) / 1e6 << "\n";
        out << "gravelurk_request_duration_seconds_count" << label(i) << "} " << count << "\n";
    }
    out << "# HELP gravelurk_open_connections Client connections open now.\n"
           "# TYPE gravelurk_open_connections gauge\n"
        << "gravelurk_open_connections " << openConnections_.load() << "\n"
        << "# HELP gravelurk_refused_connections_total Connections closed at once for being "
           "over the limit.\n"
           "# TYPE gravelurk_refused_connections_total counter\n"
        << "gravelurk_refused_connections_total " << refusedConnections_.load() << "\n";
    return out.str();
}

}  // namespace gameserver
