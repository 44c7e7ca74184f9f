// Whatever bytes arrive on a connection are parsed as HTTP within the server's limits and, when
// they form a request, answered by the real dispatcher and service over an in-memory database:
// nothing may crash, and every answer is an HTTP status the server means to send.
#include <boost/asio/buffer.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "gameserver/http/RequestDispatcher.h"
#include "gameserver/service/FacebookVerifier.h"
#include "gameserver/storage/StoreOpener.h"

namespace {

// The service is built from the settings, store and verifier, and the dispatcher from the service,
// so those two are declared last and destroyed first.
struct Server {
    Server() {
        std::string error;
        store = gameserver::StoreOpener::open("sqlite://:memory:", 1, error);
        if (!store) {
            std::abort();
        }
        // A clock fixed at one moment keeps a result from depending on when the input is run.
        service = std::make_unique<gameserver::GameService>(
            settings, *store, verifier, [] { return std::int64_t{1700000000}; });
        dispatcher = std::make_unique<gameserver::RequestDispatcher>(*service, metrics, log);
    }
    gameserver::ServerSettings settings;
    std::unique_ptr<gameserver::GameStore> store;
    gameserver::AcceptingFacebookVerifier verifier;
    gameserver::Metrics metrics;
    gameserver::EventLog log{std::fopen("/dev/null", "w")};
    std::unique_ptr<gameserver::GameService> service;
    std::unique_ptr<gameserver::RequestDispatcher> dispatcher;
};

// Any status outside the list, 500 among them, aborts the run just as a crash would.
void checkStatus(const gameserver::HttpResponse& response) {
    switch (response.result_int()) {
        case 200:
        case 400:
        case 401:
        case 403:
        case 404:
        case 405:
        case 413:
        case 415:
        case 429:
        case 431:
        case 503:
            return;
        default:
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept, so what one request stores is still there for later
    // inputs.
    static Server server;
    gameserver::HttpLimits limits;
    limits.maxBodyBytes = 4096;
    limits.maxHeaderBytes = 2048;
    gameserver::HttpParser parser;
    gameserver::RequestDispatcher::configure(parser, limits);
    // Without eager, put would stop after the header and leave the body unparsed.
    parser.eager(true);
    boost::beast::error_code error;
    std::size_t used = parser.put(boost::asio::buffer(data, size), error);
    // No more bytes will come: given a Content-Length of 10 and 3 body bytes, put succeeds but
    // put_eof reports a partial message, which goes to refusal below.
    if (!error && used <= size && !parser.is_done()) {
        parser.put_eof(error);
    }
    // The header itself is cut short, so there is no request to answer yet.
    if (error == boost::beast::http::error::need_more) {
        return 0;
    }
    if (error) {
        checkStatus(server.dispatcher->refusal(error, 11));
        return 0;
    }
    if (!parser.is_done()) {
        return 0;
    }
    const gameserver::HttpRequest& request = parser.get();
    if (auto refused = server.dispatcher->checkHeader(request)) {
        checkStatus(*refused);
    }
    // Runs even after a refusal above, so answer also meets requests that checkHeader turns away.
    checkStatus(server.dispatcher->answer(request, std::chrono::steady_clock::now()));
    return 0;
}
