#pragma once

#include <boost/beast/core/error.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <optional>

#include "gameserver/http/HttpLimits.h"
#include "gameserver/ops/EventLog.h"
#include "gameserver/ops/Metrics.h"
#include "gameserver/service/GameService.h"

namespace gameserver {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;
using HttpParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

// Turns HTTP requests into answers, apart from any socket: the connections call it, and so does
// the request fuzz target. Health and metrics are answered where they arrive; the game requests
// go to the service, which may wait for the database.
class RequestDispatcher {
public:
    using Clock = std::chrono::steady_clock;

    RequestDispatcher(GameService& service, Metrics& metrics, EventLog& log)
        : service_(service), metrics_(metrics), log_(log) {}

    // A parser for one request within limits.
    static void configure(HttpParser& parser, const HttpLimits& limits);
    // The answer to a request the parser refused (400, 413 or 431).
    HttpResponse refusal(const boost::beast::error_code& error, unsigned version);
    // Checks that can be made from the header alone: a refusal, or nothing to go on.
    std::optional<HttpResponse> checkHeader(const HttpRequest& header);
    // True when answering needs the service (and so a worker thread).
    static bool needsService(const HttpRequest& request);
    // The answer for a complete request received at `received`; recorded in the metrics.
    HttpResponse answer(const HttpRequest& request, Clock::time_point received);

private:
    HttpResponse respond(const HttpRequest& request, unsigned status, std::string body,
                         std::string_view contentType);
    HttpResponse envelope(const HttpRequest& request, Endpoint endpoint,
                          const ProtocolAnswer& answer);

    GameService& service_;
    Metrics& metrics_;
    EventLog& log_;
};

}  // namespace gameserver
