#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "gameserver/http/HttpLimits.h"
#include "gameserver/http/RequestDispatcher.h"

namespace gameserver {

class HttpConnection;

// The listening socket and the set of open connections. Accepting never waits for a request
// being answered: answers that need the database run on the worker pool.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, boost::asio::thread_pool& workers,
               RequestDispatcher& dispatcher, Metrics& metrics, HttpLimits limits);

    // Binds host:port (port 0: one the system picks). Empty on success, else why not.
    std::string listen(const std::string& host, unsigned short port);
    unsigned short port() const { return port_; }
    void start();
    // Stops accepting and closes idle connections; connections answering a request close after
    // writing it. Safe from any thread.
    void beginShutdown();
    bool draining() const { return draining_.load(); }

    boost::asio::io_context& io() { return io_; }
    boost::asio::thread_pool& workers() { return workers_; }
    RequestDispatcher& dispatcher() { return dispatcher_; }
    Metrics& metrics() { return metrics_; }
    const HttpLimits& limits() const { return limits_; }

    void track(std::uint64_t id, const std::shared_ptr<HttpConnection>& connection);
    void forget(std::uint64_t id);

private:
    void accept();

    boost::asio::io_context& io_;
    boost::asio::thread_pool& workers_;
    RequestDispatcher& dispatcher_;
    Metrics& metrics_;
    HttpLimits limits_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short port_ = 0;
    std::atomic<bool> draining_{false};
    std::mutex connectionsMutex_;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpConnection>> connections_;
    std::uint64_t nextId_ = 0;
};

}  // namespace gameserver
