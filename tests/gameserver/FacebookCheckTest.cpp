/*
 * Checks that a Facebook binding is accepted only when the configured verification address
 * confirms who owns the access token. A test prepares the loopback answer, then calls start(),
 * which brings up a game server pointed at that address and logs one player in; bind() needs that
 * player, so it can only follow start(). The outcome is judged on two sides: the reply to the
 * client and the facebook_uid column in the database. The last test adds threads to hold a binding
 * open while the server shuts down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServerUnderTest.h"
#include "tests/http/LoopbackServer.h"

namespace {

// The Facebook side is a loopback server answering the verification address as Facebook's /me
// would: {"id": "<the token owner's id>"}.
class FacebookCheckTest : public ::testing::Test {
protected:
    // May be called again within a test: the new server is built before the assignment destroys
    // the previous one. The player then comes from a new login, because a uid and session belong
    // to the server that issued them.
    void start(const std::string& verifyUrl) {
        server_ = std::make_unique<ServerUnderTest>(
            "sqlite",
            [&](gameserver::ServerSettings& settings) { settings.facebookVerifyUrl = verifyUrl; });
        // A failed ASSERT leaves only start(), not the test that called it.
        ASSERT_EQ(server_->startError(), "");
        client_ = std::make_unique<GameClient>(server_->port());
        player_ = client_->login("device-a", "Alice");
        ASSERT_NE(player_.uid, 0u);
    }
    // The token goes into the form as it is, so a caller must percent-encode characters such as +
    // or = itself. The client is a parameter because a second thread has to bring its own, while
    // player_ is shared and only read.
    Reply bind(GameClient& client, std::uint64_t facebookUid, const std::string& token) {
        return client.call("/friend/bind/facebook/v1.0", player_,
                           "facebookuid=" + std::to_string(facebookUid) + "&accesstoken=" + token +
                               "&expirationdate=1400000000.500000&fbuids=%5B%5D&nickname=Alice");
    }
    // Reads the column directly instead of asking the server, so a refused binding that was stored
    // anyway would show. The tests expect empty text while nothing is bound.
    std::string boundFacebookUid() {
        return server_->database().query("SELECT facebook_uid FROM users WHERE id = " +
                                         std::to_string(player_.uid));
    }

    // Declared before server_ and therefore destroyed after it: the address the server calls
    // outlives the server.
    LoopbackServer facebook_;
    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<GameClient> client_;
    Player player_;
};

TEST_F(FacebookCheckTest, TheTokenMustBelongToTheClaimedFacebookUser) {
    facebook_.putFile("/me", "{\"id\":\"77\"}");
    start(facebook_.url("/me"));
    // The loopback names 77 as the token's owner while the player claims 78, so a valid token of
    // somebody else must give 403 and leave the column empty.
    Reply stolen = bind(*client_, 78, "tok%2Ben%2F%3D");
    EXPECT_EQ(stolen.http, 403);
    EXPECT_EQ(stolen.status(), 0);
    EXPECT_NE(stolen.message().find("access token"), std::string::npos) << stolen.body;
    EXPECT_EQ(boundFacebookUid(), "");

    // Same token, but now the claimed id matches. This shows that the earlier refusal came from
    // the id and left nothing behind that blocks a correct attempt.
    Reply own = bind(*client_, 77, "tok%2Ben%2F%3D");
    EXPECT_EQ(own.status(), 1) << own.body;
    EXPECT_EQ(boundFacebookUid(), "77");
    // The token reached the check as the player's client sent it, escaped for the query.
    EXPECT_EQ(facebook_.requestsFor("/me?fields=id&access_token=tok%2Ben%2F%3D"), 2);
    EXPECT_EQ(server_->logText().find("facebook_tokens_unchecked"), std::string::npos);
}

TEST_F(FacebookCheckTest, AnUnreachableCheckRefusesTheBindingForNow) {
    // Three addresses that should give no usable verdict. The last points at port 1 of the local
    // machine, where normally nothing listens.
    const std::string addresses[] = {facebook_.url("/error"), facebook_.url("/drop"),
                                     "http://127.0.0.1:1/me"};
    for (const std::string& address : addresses) {
        start(address);
        Reply reply = bind(*client_, 77, "token");
        // 503 sets "could not be checked" apart from the 403 of a token that was checked and
        // belongs to someone else.
        EXPECT_EQ(reply.http, 503) << address;
        EXPECT_EQ(reply.status(), 0) << address;
        EXPECT_EQ(boundFacebookUid(), "") << address;
    }
}

TEST_F(FacebookCheckTest, WithoutACheckEveryTokenPassesAndTheLogSaysSoOnce) {
    start("");
    EXPECT_EQ(bind(*client_, 77, "anything").status(), 1);
    // A second binding is needed for the log check below: a warning written per request would now
    // appear twice.
    EXPECT_EQ(bind(*client_, 78, "anything").status(), 1);
    std::string log = server_->logText();
    std::size_t first = log.find("facebook_tokens_unchecked");
    ASSERT_NE(first, std::string::npos) << log;
    // The search resumes one character after the first hit, so finding nothing means the warning
    // occurs exactly once.
    EXPECT_EQ(log.find("facebook_tokens_unchecked", first + 1), std::string::npos) << log;
}

// A binding waits on Facebook while the server is told to stop: it is still answered and
// written, and only then does the server close.
TEST_F(FacebookCheckTest, StoppingFinishesTheRequestInFlight) {
    facebook_.putFile("/me", "{\"id\":\"77\"}");
    // Has to be set before the binding starts, or the answer could be gone before the server is
    // told to stop.
    facebook_.holdFiles(true);
    start(facebook_.url("/me"));
    const unsigned short port = server_->port();
    // Written by the binding thread and read here only after join(), so it needs no lock.
    Reply inFlight;
    std::thread binding([&] {
        GameClient client(port);
        inFlight = bind(client, 77, "token");
    });
    // Waits up to 500 x 10 ms, about 5 seconds, until the server has really asked the loopback.
    // Stopping earlier could catch the binding before it is in flight.
    for (int wait = 0; wait < 500 && facebook_.requestCount() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(facebook_.requestCount(), 1);
    std::thread stopping([&] { server_->stop(); });
    // Stopping turns new clients away at once, while the binding still waits.
    bool refused = false;
    for (int wait = 0; wait < 100 && !refused; ++wait) {
        // http stays 0 when no HTTP answer arrived, which is how a turned-away client looks. Each
        // try uses a new GameClient, so a connection that is already open cannot hide the refusal.
        refused = GameClient(port).get("/healthz").http == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(refused);
    // Released only after the refusal was observed, so the two states really overlapped. stop()
    // can then finish once the binding has its answer.
    facebook_.holdFiles(false);
    binding.join();
    stopping.join();
    EXPECT_EQ(inFlight.status(), 1) << inFlight.body;
    EXPECT_EQ(boundFacebookUid(), "77");
}

}  // namespace
