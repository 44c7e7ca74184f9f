/*
 * Runs a small blocking HTTP/1.1 server on threads of its own. The accept thread hands each new
 * socket to a connection thread, which does the TLS handshake if there is one, reads a single
 * request, counts it and picks the reply by path. The lock guards the files, counters, flags and
 * connection list that the test and those threads share. Shutdown raises a flag, breaks the
 * sockets so that blocked calls return, and then joins the threads.
 */
#include "tests/http/LoopbackServer.h"

#include <sys/socket.h>

#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>

#include "tests/http/TestCertificate.h"

namespace {

using boost::asio::ip::tcp;
namespace http = boost::beast::http;

// Sent 100 bytes at a time with 25 ms before each piece, this makes 40 pieces and takes about a
// second.
constexpr std::size_t kSlowBytes = 4000;
// Larger than what is sent, so the client sees the connection end 9000 bytes short.
constexpr std::size_t kDropDeclared = 10000;
constexpr std::size_t kDropSent = 1000;

// The extra text must be whole header lines, each with its own line end, because the closing
// header and the blank line follow it directly.
std::string head(int status, const char* reason, const std::string& extra) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra +
           "Connection: close\r\n\r\n";
}

std::string withLength(std::size_t length) {
    return "Content-Length: " + std::to_string(length) + "\r\n";
}

}  // namespace

// The socket stays open (shut down, not closed) until the server goes, so its descriptor
// cannot be reused by another socket of the process while stop() may still shut it down.
struct LoopbackServer::Connection {
    explicit Connection(tcp::socket accepted)
        : socket(std::move(accepted)), fd(socket.native_handle()) {}
    tcp::socket socket;
    // Declared after the socket on purpose: members are initialised in declaration order, and the
    // descriptor is read from the socket member once it has been moved in.
    int fd;
    std::thread thread;
};

LoopbackServer::LoopbackServer(Security security)
    : security_(security),
      acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
    if (security_ == Security::SelfSignedTls) {
        tls_ = makeSelfSignedServerContext();
    }
    // The acceptor was bound to port 0, so the real number is known only by asking it.
    port_ = acceptor_.local_endpoint().port();
    listenFd_ = acceptor_.native_handle();
    // Started last, because the new thread and the connection threads read the acceptor and the
    // TLS context without taking the lock.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // The accept loop checks the flag under this same lock before it adds a connection. A
        // connection is therefore either already listed and shut down here, or never started.
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        for (const std::shared_ptr<Connection>& connection : connections_) {
            ::shutdown(connection->fd, SHUT_RDWR);
        }
    }
    // Connections waiting for held files have no blocked socket call to break; without this their
    // threads could not be joined.
    released_.notify_all();
    // Wakes the blocking accept.
    ::shutdown(listenFd_, SHUT_RDWR);
    acceptThread_.join();
    // With the accept thread gone nothing adds to the list, so it is read without the lock.
    // Holding the lock here would deadlock, since a connection thread takes it as its last step.
    for (const std::shared_ptr<Connection>& connection : connections_) {
        connection->thread.join();
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(security_ == Security::Plain ? "http" : "https") +
           "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::putFile(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> hold(lock_);
    files_[path] = bytes;
}

void LoopbackServer::holdFiles(bool held) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        held_ = held;
    }
    released_.notify_all();
}

// Keyed by the whole target, so "/a" and "/a?x=1" are counted apart; a target not seen yet gives
// 0.
int LoopbackServer::requestsFor(const std::string& target) const {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = requests_.find(target);
    return found == requests_.end() ? 0 : found->second;
}

int LoopbackServer::requestCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return requestCount_;
}

int LoopbackServer::connectionsClosed() const {
    std::lock_guard<std::mutex> hold(lock_);
    return connectionsClosed_;
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        tcp::socket socket(io_);
        boost::system::error_code error;
        acceptor_.accept(socket, error);
        // Taken only after accept returns, since a lock held across the blocking call would shut
        // out the test and the connection threads.
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_) {
            return;
        }
        if (error) {
            continue;
        }
        auto connection = std::make_shared<Connection>(std::move(socket));
        connections_.push_back(connection);
        // The lambda's own copy of the pointer keeps the connection alive for as long as its
        // thread runs.
        connection->thread = std::thread([this, connection] { serve(connection); });
    }
}

void LoopbackServer::serve(std::shared_ptr<Connection> connection) {
    if (tls_) {
        // The TLS stream only borrows the socket, which stays open in the connection when the
        // stream goes out of scope.
        boost::asio::ssl::stream<tcp::socket&> stream(connection->socket, *tls_);
        boost::system::error_code error;
        stream.handshake(boost::asio::ssl::stream_base::server, error);
        // A failed handshake reads no request, so it raises the closed count but not the request
        // count.
        if (!error) {
            answer(stream);
        }
    } else if (security_ == Security::Plain) {
        answer(connection->socket);
    }
    ::shutdown(connection->fd, SHUT_RDWR);
    std::lock_guard<std::mutex> hold(lock_);
    ++connectionsClosed_;
}

template <typename Stream>
void LoopbackServer::answer(Stream& stream) {
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> request;
    boost::system::error_code error;
    http::read(stream, buffer, request, error);
    if (error) {
        return;
    }
    const std::string target(request.target());
    // The reply depends on the path alone: "/picture?v=2" serves the file at "/picture". Without a
    // '?' find returns npos and substr keeps the whole target.
    const std::string path = target.substr(0, target.find('?'));
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Counted before the reply is chosen or held back, so a test can wait for the count to
        // know that a request is in flight.
        ++requests_[target];
        ++requestCount_;
    }
    std::string body;
    if (path.starts_with("/echo")) {
        // A request without content type or body leaves both parts empty, so GET /echo/plain gives
        // "GET /echo/plain" and two line ends.
        body = std::string(request.method_string()) + " " + target + "\n" +
               std::string(request[http::field::content_type]) + "\n" + request.body();
        sendBody(stream, head(200, "OK", withLength(body.size())), body, body.size(), 0);
    } else if (path == "/error") {
        body = "server broke";
        sendBody(stream, head(500, "Internal Server Error", withLength(body.size())), body,
                 body.size(), 0);
    } else if (path == "/redirect") {
        // A chunk size of 0 is fine only with an empty body; with bytes to send, the loop in
        // sendBody would never advance.
        sendBody(stream, head(302, "Found", "Location: /echo\r\n" + withLength(0)), "", 0, 0);
    } else if (path == "/loop") {
        sendBody(stream, head(302, "Found", "Location: /loop\r\n" + withLength(0)), "", 0, 0);
    } else if (path == "/slow") {
        sendBody(stream, head(200, "OK", withLength(kSlowBytes)), std::string(kSlowBytes, 's'), 100,
                 25);
    } else if (path == "/drop") {
        sendBody(stream, head(200, "OK", withLength(kDropDeclared)), std::string(kDropSent, 'd'),
                 kDropSent, 0);
    } else if (path == "/endless") {
        sendEndless(stream);
    } else {
        // Waits before the lookup, so a file put on the server while answers are held is still
        // found.
        awaitRelease();
        std::unique_lock<std::mutex> hold(lock_);
        const auto found = files_.find(path);
        if (found == files_.end()) {
            hold.unlock();
            sendBody(stream, head(404, "Not Found", withLength(0)), "", 0, 0);
            return;
        }
        body = found->second;
        // Released before writing, so that a slow client does not block the other threads.
        hold.unlock();
        sendBody(stream, head(200, "OK", withLength(body.size())), body, body.size(), 0);
    }
}

template <typename Stream>
void LoopbackServer::sendBody(Stream& stream, const std::string& headText, const std::string& body,
                              std::size_t chunk, int pauseMs) {
    boost::system::error_code error;
    boost::asio::write(stream, boost::asio::buffer(headText), error);
    // The pause comes before each piece, the first included, and min() trims the last one: 1000
    // bytes in pieces of 300 go out as 300, 300, 300 and 100.
    for (std::size_t sent = 0; !error && sent < body.size(); sent += chunk) {
        if (pauseMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) {
                return;
            }
        }
        boost::asio::write(
            stream, boost::asio::buffer(body.data() + sent, std::min(chunk, body.size() - sent)),
            error);
    }
}

template <typename Stream>
void LoopbackServer::sendEndless(Stream& stream) {
    const std::string chunk(16384, 'e');
    boost::system::error_code error;
    boost::asio::write(stream, boost::asio::buffer(head(200, "OK", "")), error);
    // Ends only when a write fails, either because the client hung up or because the destructor
    // shut the socket down.
    while (!error) {
        boost::asio::write(stream, boost::asio::buffer(chunk), error);
    }
}

void LoopbackServer::awaitRelease() {
    std::unique_lock<std::mutex> hold(lock_);
    // The wait gives up the lock while it sleeps, and stopping ends it even if the files are still
    // held.
    released_.wait(hold, [this] { return !held_ || stopping_; });
}
