// Whatever a server answers — any bytes on the connection, then a hang-up — a request ends in
// exactly one callback; a success holds no more than the body limit, a failure holds nothing,
// and a download leaves either its whole file or no file at all, never a temporary one.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/http/SHHttpRequest.h"

namespace {

using SHSupports::SHHttpRequest;

constexpr std::size_t kBodyLimit = 64 * 1024;

// Answers every connection made while it runs with the same bytes, redirects to itself
// included, then hangs up.
class OneAnswerServer {
public:
    OneAnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        if (::pipe2(wake_, O_CLOEXEC) != 0) {
            std::abort();
        }
    }

    unsigned short port() const { return port_; }

    void serve(std::string_view answer) {
        thread_ = std::thread([this, answer] {
            for (;;) {
                pollfd waiting[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
                if (::poll(waiting, 2, -1) < 1) {
                    continue;
                }
                if (waiting[1].revents != 0) {
                    char byte = 0;
                    (void)!::read(wake_[0], &byte, 1);
                    return;
                }
                const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0) {
                    answerOne(connection, answer);
                }
            }
        });
    }

    void stop() {
        const char byte = 1;
        (void)!::write(wake_[1], &byte, 1);
        thread_.join();
    }

private:
    static void answerOne(int connection, std::string_view answer) {
        // The request is read to its blank line so the answer never races the request out.
        std::string request;
        char chunk[2048];
        pollfd readable{connection, POLLIN, 0};
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
               ::poll(&readable, 1, 500) == 1) {
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) {
                break;
            }
            request.append(chunk, static_cast<std::size_t>(got));
        }
        for (std::size_t sent = 0; sent < answer.size();) {
            const ssize_t wrote =
                ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(wrote);
        }
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

    int listener_ = -1;
    unsigned short port_ = 0;
    // Written to by stop() to wake the server out of its wait for connections.
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

class Outcome : public SHSupports::SHHttpRequestDelegate {
public:
    void requestDidFailed(SHHttpRequest* request) override {
        ++failed;
        if (!request->getResponse().data.empty() || request->getResponse().errorCode == 0) {
            std::abort();
        }
    }
    void requestDidFinished(SHHttpRequest* request) override {
        ++finished;
        if (request->getResponse().errorCode != 0 ||
            request->getResponse().data.size() > kBodyLimit) {
            std::abort();
        }
    }
    int failed = 0;
    int finished = 0;
};

std::string scratchFolder() {
    static const ScratchFolder scratch;
    engine::FileUtils::getInstance()->setWritablePath(scratch.path);
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static OneAnswerServer server;
    const std::string folder = scratchFolder();
    // The first byte chooses between a transfer into memory and a download into a file.
    const bool intoFile = size > 0 && (data[0] & 1) != 0;
    const std::string_view answer(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                  size > 0 ? size - 1 : 0);
    const std::string path = folder + "download";

    server.serve(answer);
    Outcome outcome;
    {
        engine::RefPtr<SHHttpRequest> request(SHHttpRequest::requestWithURL(
            ("http://127.0.0.1:" + std::to_string(server.port()) + "/answer").c_str(), &outcome));
        request->setMaxBodyBytes(kBodyLimit);
        request->setTimeout(3);
        if (intoFile) {
            request->setFileSavePath(path);
        }
        request->sendRequest();
        engine::Director& director = engine::Director::getInstance();
        while (outcome.failed + outcome.finished == 0 || SHHttpRequest::runningWorkerCount() > 0) {
            director.mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        director.mainLoop(1.0f / 60.0f);
    }
    server.stop();
    engine::AutoreleasePool::current().drain();
    if (outcome.failed + outcome.finished != 1) {
        std::abort();
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        if (entry.path().filename() != "download" || !intoFile || outcome.finished != 1 ||
            entry.file_size() > kBodyLimit) {
            std::abort();
        }
    }
    if (intoFile && outcome.finished == 1 && files != 1) {
        std::abort();
    }
    std::filesystem::remove(path);
    return 0;
}
