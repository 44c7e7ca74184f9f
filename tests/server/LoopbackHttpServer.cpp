/*
 * Serves HTTP with blocking calls, one connection at a time, on a thread of its own. The
 * constructor opens the port and starts serve(), which accepts, reads, records the request, asks
 * the handler for an answer and closes the connection. The list of requests is shared with the
 * test's thread under a mutex, and the destructor ends the loop by making accept fail.
 */
#include "LoopbackHttpServer.h"

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

struct LoopbackHttpServer::Loop {
    asio::io_context io;
    // Port 0 asks the system for a free one. The acceptor listens as soon as it is built, so a
    // client may connect before the thread first accepts.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler)
    : handler_(std::move(handler)), loop_(std::make_unique<Loop>()) {
    port_ = loop_->acceptor.local_endpoint().port();
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Shutting the listening socket down wakes the blocking accept with an error; the socket
    // itself is closed only once the serving thread has stopped using it.
    ::shutdown(loop_->acceptor.native_handle(), SHUT_RDWR);
    thread_.join();
}

std::string LoopbackHttpServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    // The copy is made under the lock, so the caller can go through it while more requests arrive.
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket(loop_->io);
        loop_->acceptor.accept(socket, error);
        if (error) {
            return;
        }
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, error);
        if (error) {
            // A connection that fails before a whole request is read is dropped unrecorded, and
            // the next one is served.
            continue;
        }
        Request seen{std::string(request.method_string()), std::string(request.target()),
                     request.body()};
        {
            // Recording comes before answering, so a client that has its answer will find its
            // request listed. The lock ends with this block, which lets the handler call
            // requests() itself.
            const std::lock_guard lock(mutex_);
            requests_.push_back(seen);
        }
        const Response answer = handler_(seen);
        http::response<http::string_body> response{http::int_to_status(answer.status), 11};
        response.set(http::field::content_type, answer.contentType);
        response.keep_alive(false);
        response.body() = answer.body;
        // Sets the Content-Length from the body, so it must come after the body is assigned.
        response.prepare_payload();
        http::write(socket, response, error);
        socket.shutdown(tcp::socket::shutdown_both, error);
    }
}
