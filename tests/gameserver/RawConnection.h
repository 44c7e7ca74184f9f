#pragma once

#include <string>

// A plain TCP connection to 127.0.0.1, for bytes no HTTP library would send.
class RawConnection {
public:
    explicit RawConnection(unsigned short port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);
    // Everything until the server closes or seconds pass without a byte.
    std::string receiveUntilClosed(int seconds);
    // True when the server has closed the connection within seconds.
    bool closedWithin(int seconds);

private:
    int fd_ = -1;
};
