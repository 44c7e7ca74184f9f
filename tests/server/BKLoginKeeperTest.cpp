// The login keeper against the tests' loopback server: what a login answer leaves behind, what
// a restart finds, and what a failed login keeps.
#include "server/BKDataShare.h"

#include <json/json.h>

#include <atomic>
#include <vector>

#include "LoopbackHttpServer.h"
#include "ServerClientFixture.h"
#include "engine/core/NotificationCenter.h"
#include "server/json/CJsonSerializer.h"

namespace {

// Joins a keeper to a server whose answer can be switched between a full login and an outage, and
// notes the status of each login notification.
class BKLoginKeeperTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        BKNetWrapper::setBaseURL(server_.baseURL());
        engine::NotificationCenter::getInstance().addObserver(
            this, "NOTIFICATION_LOGGED_IN", [this](engine::Ref* object) {
                statuses_.push_back(static_cast<BKDataRcvLogin*>(object)->status);
            });
    }
    void TearDown() override {
        // The observer captures this fixture and must not outlive it.
        engine::NotificationCenter::getInstance().removeObserver(this, "NOTIFICATION_LOGGED_IN");
        ServerClientFixture::TearDown();
    }
    // Starts one login and waits until answers notifications have come since the start of the
    // test, so a second call has to pass 2.
    bool loggedIn(BKDataShare* keeper, std::size_t answers) {
        keeper->login();
        return frameUntil([&] { return statuses_.size() == answers; });
    }

    // Atomic because the test changes it while the server's handler reads it. It stands before
    // server_, so it exists before the server starts and is destroyed after it.
    std::atomic<bool> up_{true};
    std::vector<int> statuses_;
    LoopbackHttpServer server_{[this](const LoopbackHttpServer::Request&) {
        if (!up_) {
            // Plain text instead of JSON, as a proxy or an overloaded server might send; the
            // parser turns it into status 0.
            return LoopbackHttpServer::Response{503, "text/plain", "down for maintenance"};
        }
        Json::Value root;
        root["RESULT"]["STATUS"] = 1;
        root["RESULT"]["MSG"] = "";
        root["SESSION_ID"] = "s-77";
        root["SYS_LIFETIME_CONF"] = 900;
        root["USER_GAMEINFO"]["UID"] = 77;
        root["USER_GAMEINFO"]["NICKNAME"] = "Ana";
        root["SYS_TAPJOY_CONF_INFO"]["URL"] = "https://offers.example/earn";
        root["SYS_TAPJOY_CONF_INFO"]["ON_FLAG"] = true;
        // Sent as a percentage; the record holds 0.25.
        root["SYS_TAPJOY_CONF_INFO"]["RATE"] = 25;
        root["SYS_CHARTBOOST_CONF"]["CLICK_NUM"] = 4;
        root["SYS_CHARTBOOST_CONF"]["CLICK_TIME"] = 30;
        root["SYS_APP_VERSION_INFO"]["NEED_UP"] = true;
        root["SYS_APP_VERSION_INFO"]["DL_URL"] = "https://example.org/get";
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

TEST_F(BKLoginKeeperTest, AnAnswerIsKeptAndSavedAndARestartWithoutNetworkKnowsThePlayer) {
    BKDataShare* keeper = BKDataShare::shareData();
    EXPECT_TRUE(keeper->isNeedLogin());
    ASSERT_TRUE(loggedIn(keeper, 1));
    EXPECT_EQ(statuses_[0], 1);
    EXPECT_EQ(keeper->secondsPerLife(), 900u);
    EXPECT_FALSE(keeper->isNeedLogin());
    EXPECT_EQ(keeper->getLoginData().sessionId, "s-77");
    EXPECT_DOUBLE_EQ(keeper->getLoginProgress(), 1.0);

    // Switched off before the restart, so no fresh answer could explain what the new keeper knows.
    up_ = false;
    // restart() hands back the keeper of the new run, and the pointer from before must not be used
    // any longer.
    keeper = restart();
    EXPECT_FALSE(keeper->isNeedLogin());
    const BKDataRcvLogin& restored = keeper->getLoginData();
    // Status, session, period and update notice describe one login and aren't taken from the file.
    // An empty session beside a known player is therefore the normal state after a start.
    EXPECT_EQ(restored.status, 0);
    EXPECT_EQ(restored.sessionId, "");
    EXPECT_EQ(restored.secondsPerLife, 0u);
    EXPECT_FALSE(restored.appVersion.needUpdate);
    EXPECT_EQ(restored.game.uid, 77u);
    EXPECT_EQ(restored.game.nick, "Ana");
    EXPECT_EQ(restored.tapjoy.url, "https://offers.example/earn");
    EXPECT_TRUE(restored.tapjoy.switchOn);
    EXPECT_FLOAT_EQ(restored.tapjoy.probability, 0.25f);
    EXPECT_EQ(restored.charboost.switches, 4u);
    EXPECT_FLOAT_EQ(restored.charboost.frozenSwitches, 30.0f);

    // The server is down: the answer still comes, and the player stays who they were.
    ASSERT_TRUE(loggedIn(keeper, 2));
    // The 503 still produces a notification, so whoever waits for a login is released.
    EXPECT_EQ(statuses_[1], 0);
    EXPECT_EQ(keeper->getLoginData().game.uid, 77u);
    // A second restart reads the file again, which shows that the failed login didn't overwrite
    // the saved player with an empty one.
    EXPECT_EQ(restart()->getLoginData().game.uid, 77u);
    // One request for each of the two logins: restarting alone sends nothing.
    EXPECT_EQ(server_.requests().size(), 2u);
}

}  // namespace
