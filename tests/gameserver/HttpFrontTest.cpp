/*
 * Tests the HTTP layer of the server: parsing errors, keep-alive, time and connection limits,
 * metrics and shutdown. Each test calls start() first, with changed settings if it needs a small
 * limit. RawConnection sends exact bytes that a normal HTTP library would not produce or would
 * hide, while GameClient serves for ordinary requests. Most checks end by asking for /healthz or
 * reading metrics, to show that one bad connection did not harm the rest.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RawConnection.h"
#include "ServerUnderTest.h"

namespace {

class HttpFrontTest : public ::testing::Test {
protected:
    void start(const ServerUnderTest::Adjust& adjust = {}) {
        server_ = std::make_unique<ServerUnderTest>("sqlite", adjust);
        ASSERT_EQ(server_->startError(), "");
    }
    // Builds a new client on each call, so it also proves that the server still accepts new
    // connections.
    bool healthy() {
        GameClient client(server_->port());
        return client.get("/healthz").http == 200;
    }
    std::unique_ptr<ServerUnderTest> server_;
};

TEST_F(HttpFrontTest, MalformedRequestsAreAnsweredWithAnErrorStatus) {
    start();
    struct Case {
        const char* what;
        std::string bytes;
        // Kept as text because it is compared with the raw status line.
        const char* status;
    };
    // The last two cases are refused for size: one sends 20000 bytes of header, the other only
    // declares a huge body and sends none of it, so the 413 has to come from the declared length.
    const Case cases[] = {
        {"garbage request line", "GARBAGE\r\n\r\n", "400"},
        {"binary", std::string("\x00\x01\x02\xff\r\n\r\n", 8), "400"},
        {"unknown version", "GET /healthz HTTP/9.9\r\n\r\n", "400"},
        {"bad content length", "POST //user/login/v1.0 HTTP/1.1\r\nContent-Length: abc\r\n\r\n",
         "400"},
        {"bad chunk", "POST //user/login/v1.0 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         "400"},
        {"header without colon", "GET /healthz HTTP/1.1\r\nno colon here\r\n\r\n", "400"},
        {"header too large",
         "GET /healthz HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", "431"},
        {"declared body too large",
         "POST //user/login/v1.0 HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", "413"},
    };
    for (const Case& c : cases) {
        RawConnection connection(server_->port());
        ASSERT_TRUE(connection.connected());
        connection.send(c.bytes);
        // Returns when the server closes or after 5 seconds.
        std::string answer = connection.receiveUntilClosed(5);
        // "HTTP/1.1 " has 9 characters and the code 3, so the first 12 hold the version and
        // status.
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status)
            << c.what << ": " << answer;
        // Even a request that could not be parsed gets the game's JSON error form, not only a bare
        // status.
        EXPECT_NE(answer.find("\"STATUS\":0"), std::string::npos) << c.what;
        EXPECT_TRUE(healthy()) << c.what;
    }
}

TEST_F(HttpFrontTest, KeepAliveServesRequestsInOrderOnOneConnection) {
    start();
    RawConnection connection(server_->port());
    std::string body = "deviceid=d1&nickname=N";
    // Both requests go out in one send, so the second is waiting before the first is answered. Its
    // "Connection: close" makes the server end the connection, which is what ends the read below.
    connection.send(
        "POST //user/login/v1.0 HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body +
        "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string answer = connection.receiveUntilClosed(5);
    std::size_t login = answer.find("SESSION_ID");
    std::size_t health = answer.find("{\"status\":\"ok\"}");
    ASSERT_NE(login, std::string::npos) << answer;
    ASSERT_NE(health, std::string::npos) << answer;
    // Responses carry no request number in HTTP/1.1, so their order is the only way for a client
    // to match them.
    EXPECT_LT(login, health);
}

TEST_F(HttpFrontTest, AStalledRequestIsClosedAfterTheTimeLimit) {
    start([](gameserver::ServerSettings& settings) { settings.requestTimeoutSeconds = 1; });
    RawConnection stalled(server_->port());
    // Promises 100 bytes and sends 3, so the server is left waiting for 97 more that do not come.
    stalled.send("POST //user/login/v1.0 HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc");
    EXPECT_TRUE(stalled.closedWithin(10));
    // A connection that sends nothing at all must be closed as well. The 10 seconds leave slack
    // over the 1 second limit for slow machines.
    RawConnection idle(server_->port());
    EXPECT_TRUE(idle.closedWithin(10));
    EXPECT_TRUE(healthy());
}

TEST_F(HttpFrontTest, ConnectionsOverTheLimitAreClosedAndCounted) {
    start([](gameserver::ServerSettings& settings) { settings.maxConnections = 2; });
    // Held by pointer so that it can be closed in the middle of the test, while second stays open
    // to the end.
    auto first = std::make_unique<RawConnection>(server_->port());
    RawConnection second(server_->port());
    // Until the server has accepted both, a third could still slip in.
    first->send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    second.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    // Waits for up to a second, which gives the server time to accept both and shows that a
    // connection within the limit is kept.
    ASSERT_FALSE(first->closedWithin(1));
    RawConnection third(server_->port());
    EXPECT_TRUE(third.closedWithin(5));
    // Closing it frees one of the two places.
    first.reset();
    // Once one closes, a new client gets in again.
    bool servedAgain = false;
    // The server notices the close with some delay, so the check is repeated up to 50 times with
    // 100 ms between tries.
    for (int attempt = 0; attempt < 50 && !servedAgain; ++attempt) {
        servedAgain = healthy();
        if (!servedAgain) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    EXPECT_TRUE(servedAgain);
    // Asked on a connection already in: a new one could race the server's count of closed ones.
    second.send("GET /metrics HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string metrics = second.receiveUntilClosed(5);
    EXPECT_NE(metrics.find("gravelurk_refused_connections_total "), std::string::npos);
    // Only a count of zero is ruled out: besides the third connection, early tries of the loop
    // above may have been refused too, so the exact number varies.
    EXPECT_EQ(metrics.find("gravelurk_refused_connections_total 0\n"), std::string::npos);
}

TEST_F(HttpFrontTest, MetricsCountRequestsErrorsAndLatencyByPath) {
    start();
    GameClient client(server_->port());
    client.login("device-a", "A");
    // A wrong session makes this request fail, which must count as an error under its own path.
    client.post("/friend/givelife/list/v1.0", "userid=1&sessionid=wrong");
    // Uses the same client, and thus the same kept-alive connection, which is why the
    // open-connection count below can be exactly 1.
    std::string metrics = client.get("/metrics").body;
    EXPECT_NE(metrics.find("gravelurk_requests_total{path=\"/user/login/v1.0\"} 1\n"),
              std::string::npos)
        << metrics;
    EXPECT_NE(
        metrics.find("gravelurk_request_errors_total{path=\"/friend/givelife/list/v1.0\"} 1\n"),
        std::string::npos);
    EXPECT_NE(
        metrics.find("gravelurk_request_duration_seconds_count{path=\"/user/login/v1.0\"} 1\n"),
        std::string::npos);
    // The +Inf bucket holds all observations, so it must equal the count of 1 whatever the login
    // took.
    EXPECT_NE(
        metrics.find(
            "gravelurk_request_duration_seconds_bucket{path=\"/user/login/v1.0\",le=\"+Inf\"} 1\n"),
        std::string::npos);
    EXPECT_NE(metrics.find("gravelurk_open_connections 1\n"), std::string::npos);
}

TEST_F(HttpFrontTest, StoppingClosesIdleConnectionsAndTheServer) {
    start();
    GameClient client(server_->port());
    // A uid of 1 shows that the login created the first user.
    ASSERT_EQ(client.login("device-a", "A").uid, 1u);
    RawConnection idle(server_->port());
    // Sends one complete request and then goes quiet, so the server holds a connection with
    // nothing more to do when it is told to stop.
    idle.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    // The steady clock does not jump when the system time is changed.
    auto began = std::chrono::steady_clock::now();
    server_->stop();
    // An idle kept-alive connection must not delay the shutdown until its own timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(4));
    EXPECT_TRUE(idle.closedWithin(2));
    std::string log = server_->logText();
    EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos) << log;
}

}  // namespace
