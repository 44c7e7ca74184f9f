#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/config/ServerSettings.h"
#include "gameserver/http/HttpServer.h"
#include "gameserver/http/RequestDispatcher.h"
#include "gameserver/ops/EventLog.h"
#include "gameserver/ops/Metrics.h"
#include "gameserver/service/FacebookVerifier.h"
#include "gameserver/service/GameService.h"
#include "gameserver/storage/GameStore.h"

namespace gameserver {

// The whole server: storage, service, HTTP front and their threads, from start to a graceful
// stop (no new connections, requests in flight answered, then the database closed).
class ServerApp {
public:
    ServerApp(ServerSettings settings, EventLog& log);
    ~ServerApp();

    // Opens the database (applying migrations), binds the listening address and starts the
    // threads. Empty on success, else why the server cannot run.
    std::string start();
    unsigned short port() const { return http_ ? http_->port() : 0; }
    // Begins the graceful stop; safe from any thread and more than once.
    void stop();
    // Blocks until the server has stopped and the database is closed.
    void wait();
    // start(), then run until SIGTERM or SIGINT; the program's exit code.
    int runUntilSignalled();

private:
    void watchDrain(std::chrono::steady_clock::time_point deadline);

    ServerSettings settings_;
    EventLog& log_;
    Metrics metrics_;
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> keepRunning_;
    std::unique_ptr<boost::asio::thread_pool> workers_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<FacebookVerifier> verifier_;
    std::unique_ptr<GameService> service_;
    std::unique_ptr<RequestDispatcher> dispatcher_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<boost::asio::steady_timer> drainTimer_;
    std::vector<std::thread> ioThreads_;
    std::atomic<bool> stopping_{false};
};

}  // namespace gameserver
