#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A plain HTTP server of the tests' own on 127.0.0.1 and a port the system picks: every request
// is recorded and answered by the handler. It stands for whatever a misconfigured address or a
// broken proxy might answer, which the game server never does.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::string body;
    };
    struct Response {
        unsigned status = 200;
        std::string contentType = "text/html";
        std::string body;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string baseURL() const;
    std::vector<Request> requests() const;

private:
    struct Loop;
    void serve();

    Handler handler_;
    std::unique_ptr<Loop> loop_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};
