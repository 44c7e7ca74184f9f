#include "gameserver/http/HttpServer.h"

#include <boost/asio/strand.hpp>

#include "gameserver/http/HttpConnection.h"

namespace gameserver {
namespace asio = boost::asio;
using asio::ip::tcp;

HttpServer::HttpServer(asio::io_context& io, asio::thread_pool& workers,
                       RequestDispatcher& dispatcher, Metrics& metrics, HttpLimits limits)
    : io_(io),
      workers_(workers),
      dispatcher_(dispatcher),
      metrics_(metrics),
      limits_(limits),
      acceptor_(asio::make_strand(io)) {}

std::string HttpServer::listen(const std::string& host, unsigned short port) {
    boost::system::error_code error;
    asio::ip::address address = asio::ip::make_address(host, error);
    if (error) {
        return "not an IP address: " + host;
    }
    tcp::endpoint endpoint(address, port);
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        return "cannot listen on " + host + ":" + std::to_string(port) + ": " + error.message();
    }
    port_ = acceptor_.local_endpoint().port();
    return {};
}

void HttpServer::start() {
    asio::dispatch(acceptor_.get_executor(), [this] { accept(); });
}

void HttpServer::accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code error,
                                                          tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
            return;
        }
        if (!error) {
            if (metrics_.openConnections() >= limits_.maxConnections) {
                metrics_.connectionRefused();
                boost::system::error_code ignored;
                socket.close(ignored);
            } else {
                boost::system::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                std::uint64_t id;
                {
                    std::lock_guard lock(connectionsMutex_);
                    id = ++nextId_;
                }
                auto connection = std::make_shared<HttpConnection>(std::move(socket), *this, id);
                track(id, connection);
                connection->start();
            }
        }
        // Running out of descriptors is passing; the next accept may succeed.
        accept();
    });
}

void HttpServer::track(std::uint64_t id, const std::shared_ptr<HttpConnection>& connection) {
    std::lock_guard lock(connectionsMutex_);
    connections_[id] = connection;
}

void HttpServer::forget(std::uint64_t id) {
    std::lock_guard lock(connectionsMutex_);
    connections_.erase(id);
}

void HttpServer::beginShutdown() {
    if (draining_.exchange(true)) {
        return;
    }
    asio::dispatch(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        std::lock_guard lock(connectionsMutex_);
        for (auto& [id, weak] : connections_) {
            if (auto connection = weak.lock()) {
                open.push_back(std::move(connection));
            }
        }
    }
    for (auto& connection : open) {
        connection->closeWhenIdle();
    }
}

}  // namespace gameserver
