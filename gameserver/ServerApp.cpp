/*
 * Builds the server from its settings, runs it and takes it down in order. start() makes each part
 * from the ones before it, store first and HTTP front last, and only then starts the threads that
 * run io_. stop() merely begins the shutdown: it posts a drain watch to io_, which ends the loop
 * once connections are gone or the grace period is over. wait() then joins the threads and
 * releases the store, so a started server needs stop() before wait() can return.
 */
#include "gameserver/ServerApp.h"

#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <ctime>

#include "gameserver/service/GraphFacebookVerifier.h"
#include "gameserver/storage/StoreOpener.h"

namespace gameserver {
namespace asio = boost::asio;

namespace {

// "HOST:PORT", with an IPv6 host in brackets.
bool splitListen(const std::string& listen, std::string& host, unsigned short& port) {
    // The last colon splits off the port, as an IPv6 host has its own: "[::1]:8080" gives "::1"
    // and 8080.
    std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon + 1 == listen.size()) {
        return false;
    }
    host = listen.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    std::string digits = listen.substr(colon + 1);
    // At most five digits keeps stoul from throwing on overflow; 99999 still gets through and is
    // refused by the range check below.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5) {
        return false;
    }
    unsigned long number = std::stoul(digits);
    if (number > 65535) {
        return false;
    }
    port = static_cast<unsigned short>(number);
    return !host.empty();
}

std::string backendName(const std::string& database) {
    return database.rfind("sqlite://", 0) == 0 ? "sqlite" : "postgresql";
}

}  // namespace

// The work guard keeps io_.run() from returning when no handler is pending; watchDrain releases
// it.
ServerApp::ServerApp(ServerSettings settings, EventLog& log)
    : settings_(std::move(settings)), log_(log), keepRunning_(asio::make_work_guard(io_)) {}

// After a failed start there are no io threads to join, so this does not block.
ServerApp::~ServerApp() {
    stop();
    wait();
}

std::string ServerApp::start() {
    std::string host;
    unsigned short port = 0;
    // Checked first, so a malformed address is reported before the database is opened or migrated.
    if (!splitListen(settings_.listen, host, port)) {
        return "listen must be HOST:PORT, not \"" + settings_.listen + "\"";
    }
    std::string error;
    store_ = StoreOpener::open(settings_.database, settings_.workerThreads, error);
    if (!store_) {
        return error;
    }
    if (settings_.facebookVerifyUrl.empty()) {
        verifier_ = std::make_unique<AcceptingFacebookVerifier>();
        log_.warning("facebook_tokens_unchecked",
                     {{"msg", "facebook.verify_url is not set: every access token is accepted"}});
    } else {
        verifier_ = std::make_unique<GraphFacebookVerifier>(settings_.facebookVerifyUrl);
    }
    service_ = std::make_unique<GameService>(settings_, *store_, *verifier_,
                                             [] { return std::int64_t{std::time(nullptr)}; });
    dispatcher_ = std::make_unique<RequestDispatcher>(*service_, metrics_, log_);
    workers_ = std::make_unique<asio::thread_pool>(settings_.workerThreads);
    HttpLimits limits;
    limits.maxBodyBytes = static_cast<std::uint32_t>(settings_.maxBodyBytes);
    limits.maxHeaderBytes = static_cast<std::uint32_t>(settings_.maxHeaderBytes);
    limits.requestTimeout = std::chrono::seconds(settings_.requestTimeoutSeconds);
    limits.maxConnections = settings_.maxConnections;
    http_ = std::make_unique<HttpServer>(io_, *workers_, *dispatcher_, metrics_, limits);
    if (std::string failure = http_->listen(host, port); !failure.empty()) {
        return failure;
    }
    http_->start();
    for (int i = 0; i < settings_.ioThreads; ++i) {
        ioThreads_.emplace_back([this] { io_.run(); });
    }
    log_.info("started", {{"listen", host + ":" + std::to_string(http_->port())},
                          {"database", backendName(settings_.database)},
                          {"workers", settings_.workerThreads}});
    return {};
}

void ServerApp::stop() {
    // The exchange lets only the first caller through, so the signal handler and the destructor
    // can both call this.
    if (stopping_.exchange(true) || !http_) {
        return;
    }
    log_.info("stopping", {{"open_connections", Json::Int64(metrics_.openConnections())}});
    http_->beginShutdown();
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(settings_.shutdownGraceSeconds);
    // The timer is created and used only in handlers on io_, each step setting up the next, so it
    // needs no lock.
    asio::post(io_, [this, deadline] {
        drainTimer_ = std::make_unique<asio::steady_timer>(io_);
        watchDrain(deadline);
    });
}

void ServerApp::watchDrain(std::chrono::steady_clock::time_point deadline) {
    if (metrics_.openConnections() == 0 || std::chrono::steady_clock::now() >= deadline) {
        keepRunning_.reset();
        // Dropping the guard alone would let run() go on while connections still have work
        // pending; stop() ends it at the deadline regardless.
        io_.stop();
        return;
    }
    drainTimer_->expires_after(std::chrono::milliseconds(20));
    drainTimer_->async_wait([this, deadline](boost::system::error_code) { watchDrain(deadline); });
}

// Must not be called from an io thread, which would be joining itself. The io threads end first,
// so they can hand nothing more to the pool while it finishes. service_ and dispatcher_ outlive
// the store they were built on and must not be used afterwards.
void ServerApp::wait() {
    for (std::thread& thread : ioThreads_) {
        thread.join();
    }
    ioThreads_.clear();
    if (workers_) {
        workers_->join();
    }
    // Connections still held by handlers in the pool are gone now; the database goes last.
    http_.reset();
    drainTimer_.reset();
    if (store_) {
        store_.reset();
        log_.info("stopped");
    }
}

int ServerApp::runUntilSignalled() {
    if (std::string error = start(); !error.empty()) {
        log_.error("cannot_start", {{"msg", error}});
        return 1;
    }
    asio::signal_set signals(io_, SIGTERM, SIGINT);
    // Runs on an io thread, which is why stop() must not block there; the joining is left to
    // wait() below.
    signals.async_wait([this](boost::system::error_code error, int) {
        if (!error) {
            stop();
        }
    });
    wait();
    return 0;
}

}  // namespace gameserver
