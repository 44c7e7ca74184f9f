#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The tests' own HTTP server on 127.0.0.1 and a port the system picks, one thread per
// connection and one request per connection. Besides the files a test puts on it, it answers:
//   /echo...    200, the body "<method> <target>\n<content type>\n<request body>"
//   /error      500 with the body "server broke"
//   /redirect   302 to /echo
//   /loop       302 to itself
//   /slow       4000 bytes of a declared length, 100 every 25 ms
//   /drop       declares 10000 bytes, sends 1000 and hangs up
//   /endless    a body with no declared length that never ends
// With TLS it speaks HTTPS under a self-signed certificate made when it starts.
class LoopbackServer {
public:
    enum class Security { Plain, SelfSignedTls };
    explicit LoopbackServer(Security security = Security::Plain);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port><path>" (https with TLS).
    std::string url(const std::string& path) const;
    // Serves bytes with status 200 at path from now on.
    void putFile(const std::string& path, const std::string& bytes);
    // While held, answers with files wait (their requests already counted) until released.
    void holdFiles(bool held);

    // How many requests for this target (path and query) have been read so far.
    int requestsFor(const std::string& target) const;
    int requestCount() const;
    // Connections whose handling has ended: the answer went out or the peer went away.
    int connectionsClosed() const;

private:
    struct Connection;
    void acceptLoop();
    void serve(std::shared_ptr<Connection> connection);
    template <typename Stream>
    void answer(Stream& stream);
    template <typename Stream>
    void sendBody(Stream& stream, const std::string& headText, const std::string& body,
                  std::size_t chunk, int pauseMs);
    template <typename Stream>
    void sendEndless(Stream& stream);
    void awaitRelease();

    Security security_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<boost::asio::ssl::context> tls_;
    unsigned short port_ = 0;
    int listenFd_ = -1;
    std::thread acceptThread_;

    mutable std::mutex lock_;
    std::condition_variable released_;
    bool stopping_ = false;
    bool held_ = false;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> requests_;
    int requestCount_ = 0;
    int connectionsClosed_ = 0;
    std::vector<std::shared_ptr<Connection>> connections_;
};
