/*
 * Maps a request to a response in two stages. checkHeader can refuse a game request from its
 * header alone, and answer takes the complete request, picks the endpoint from the target and
 * either calls the service or replies directly. Protocol answers, including the 404, pass through
 * envelope, which logs failures and builds on respond; refusal covers input that never parsed.
 * Each path that produces a response also records it once in the metrics.
 */
#include "gameserver/http/RequestDispatcher.h"

namespace gameserver {
namespace http = boost::beast::http;

namespace {

constexpr std::string_view jsonType = "application/json; charset=utf-8";

// Parameters after ";" are cut first, then trailing spaces, so "application/x-www-form-urlencoded
// ; charset=UTF-8" matches. The comparison ignores case, and a missing content type counts as a
// form.
bool isForm(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') {
        type.remove_suffix(1);
    }
    return type.empty() || boost::beast::iequals(type, "application/x-www-form-urlencoded");
}

}  // namespace

void RequestDispatcher::configure(HttpParser& parser, const HttpLimits& limits) {
    parser.header_limit(limits.maxHeaderBytes);
    parser.body_limit(limits.maxBodyBytes);
}

HttpResponse RequestDispatcher::respond(const HttpRequest& request, unsigned status,
                                        std::string body, std::string_view contentType) {
    // A version of 0 falls back to 11, which is HTTP/1.1.
    HttpResponse response{static_cast<http::status>(status),
                          request.version() ? request.version() : 11};
    response.set(http::field::server, "gravelurk-server");
    response.set(http::field::content_type, contentType);
    response.body() = std::move(body);
    response.keep_alive(request.keep_alive() && status < 400);
    // Must follow the body assignment: it derives Content-Length from the body's size.
    response.prepare_payload();
    return response;
}

HttpResponse RequestDispatcher::envelope(const HttpRequest& request, Endpoint endpoint,
                                         const ProtocolAnswer& answer) {
    if (!answer.succeeded()) {
        Json::Value message = answer.body["RESULT"]["MSG"];
        std::string path(Endpoints::path(endpoint));
        if (answer.httpStatus >= 500) {
            log_.error("request_failed",
                       {{"path", path}, {"http", answer.httpStatus}, {"msg", message}});
        } else {
            log_.warning("request_refused",
                         {{"path", path}, {"http", answer.httpStatus}, {"msg", message}});
        }
    }
    // respond turns keep-alive off for any status from 400 up, so a 404 would close the connection
    // without the override below.
    HttpResponse response =
        respond(request, static_cast<unsigned>(answer.httpStatus), answer.text(), jsonType);
    // A refused game request still leaves the connection usable: the client keeps it.
    response.keep_alive(request.keep_alive());
    return response;
}

HttpResponse RequestDispatcher::refusal(const boost::beast::error_code& error, unsigned version) {
    unsigned status = 400;
    std::string_view message = "the request is not well-formed HTTP";
    if (error == http::error::body_limit) {
        status = 413;
        message = "the request body is too large";
    } else if (error == http::error::header_limit) {
        status = 431;
        message = "the request header is too large";
    }
    // No target is known here, so the failure counts under Unknown with zero time.
    metrics_.recordRequest(Endpoint::Unknown, 0, true);
    HttpRequest none;
    none.version(version);
    none.keep_alive(false);
    HttpResponse response = respond(
        none, status, ProtocolAnswer::failure(static_cast<int>(status), message).text(), jsonType);
    response.keep_alive(false);
    return response;
}

// An empty result means either that the header passed or that this is not a game request. A
// refusal is already recorded here, so callers must not record it again.
std::optional<HttpResponse> RequestDispatcher::checkHeader(const HttpRequest& header) {
    Endpoint endpoint = Endpoints::of(header.target());
    if (!Endpoints::isGameRequest(endpoint)) {
        return std::nullopt;
    }
    ProtocolAnswer refused;
    if (header.method() != http::verb::post) {
        refused = ProtocolAnswer::failure(405, "game requests are form POSTs");
    } else if (!isForm(header[http::field::content_type])) {
        refused =
            ProtocolAnswer::failure(415, "the body must be application/x-www-form-urlencoded");
    } else {
        return std::nullopt;
    }
    metrics_.recordRequest(endpoint, 0, true);
    HttpResponse response = envelope(header, endpoint, refused);
    if (refused.httpStatus == 405) {
        response.set(http::field::allow, "POST");
    }
    // The body was not read: the connection cannot be reused.
    response.keep_alive(false);
    return response;
}

// Goes by the path alone: a GET to a game path gives true as well.
bool RequestDispatcher::needsService(const HttpRequest& request) {
    return Endpoints::isGameRequest(Endpoints::of(request.target()));
}

HttpResponse RequestDispatcher::answer(const HttpRequest& request, Clock::time_point received) {
    Endpoint endpoint = Endpoints::of(request.target());
    // The clock is read when record is called, so the time covers the service call but not
    // building the response.
    auto record = [&](bool failed) {
        std::chrono::duration<double> spent = Clock::now() - received;
        metrics_.recordRequest(endpoint, spent.count(), failed);
    };
    if (Endpoints::isGameRequest(endpoint)) {
        // Returns without calling record, since checkHeader has counted the refusal.
        if (std::optional<HttpResponse> refused = checkHeader(request)) {
            return std::move(*refused);
        }
        ProtocolAnswer answer = service_.handle(endpoint, request.body());
        record(!answer.succeeded());
        return envelope(request, endpoint, answer);
    }
    if (endpoint == Endpoint::Healthz) {
        record(false);
        return respond(request, 200, "{\"status\":\"ok\"}", jsonType);
    }
    if (endpoint == Endpoint::Metrics) {
        // Recorded before the text is built, so the counters shown include this request.
        record(false);
        return respond(request, 200, metrics_.text(), "text/plain; version=0.0.4");
    }
    record(true);
    return envelope(request, endpoint, ProtocolAnswer::failure(404, "no such request"));
}

}  // namespace gameserver
