#pragma once

#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>

#include "gameserver/http/HttpLimits.h"
#include "gameserver/http/RequestDispatcher.h"

namespace gameserver {

class HttpServer;

// One client connection: reads requests one after another (keep-alive), hands game requests to
// the worker pool and writes their answers in order. All of its work runs on its own strand.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpServer& server, std::uint64_t id);
    ~HttpConnection();
    void start();
    // From any thread: close now unless a request is being answered, which then closes after.
    void closeWhenIdle();

private:
    void readHeader();
    void onHeader(const boost::beast::error_code& error);
    void readBody();
    void onRequest(const boost::beast::error_code& error);
    void write(HttpResponse response);
    void onWrite(bool keepAlive, const boost::beast::error_code& error);
    void close();
    void drain();

    boost::beast::tcp_stream stream_;
    HttpServer& server_;
    std::uint64_t id_;
    boost::beast::flat_buffer buffer_;
    std::optional<HttpParser> parser_;
    std::shared_ptr<HttpResponse> response_;
    RequestDispatcher::Clock::time_point received_;
    bool busy_ = false;
    bool closed_ = false;
};

}  // namespace gameserver
