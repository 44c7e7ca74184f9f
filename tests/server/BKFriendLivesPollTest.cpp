// The friends' lives polls against the tests' loopback server, which answers the two lists with
// whatever friends the test sets and logs everyone in as player 42.
#include "server/share/BKFriendLivesPoll.h"

#include <json/json.h>

#include <atomic>
#include <string>

#include "LoopbackHttpServer.h"
#include "ServerClientFixture.h"
#include "engine/core/NotificationCenter.h"
#include "server/json/CJsonSerializer.h"

namespace {

class BKFriendLivesPollTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        // Set after the base fixture's own SetUp, so the requests of the test go to this server.
        BKNetWrapper::setBaseURL(server_.baseURL());
        engine::NotificationCenter::getInstance().addObserver(this, "NOTIFICATION_LIFEAS",
                                                              [this](engine::Ref*) { ++lifeAs_; });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeObserver(this, "NOTIFICATION_LIFEAS");
        ServerClientFixture::TearDown();
    }

    // Counts exact matches of the whole target. The paths passed in begin with a slash of their
    // own, so the text compared begins with two, as in "//friend/givelife/list/v1.0".
    int requestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server_.requests()) {
            count += request.target == "/" + path ? 1 : 0;
        }
        return count;
    }
    // Waits until the server has seen n polls of each list and every answer is in.
    bool polled(int asks, int receives) {
        // The counts must be equal, not merely reached, so one poll too many fails as well. Idle
        // workers mean that the answers have arrived, and the two frames after that let them be
        // delivered; the comma expression then gives true.
        return frameUntil([&] {
                   return requestsFor("/friend/asklife/received/v1.0") == asks &&
                          requestsFor("/friend/givelife/list/v1.0") == receives &&
                          SHSupports::SHHttpRequest::runningWorkerCount() == 0;
               }) &&
               (frames(2), true);
    }

    // Atomic because the server's handler reads it while the test sets it. It is declared before
    // the server, so it outlives the handler that uses it.
    std::atomic<int> askers_{0};
    int lifeAs_ = 0;
    LoopbackHttpServer server_{[this](const LoopbackHttpServer::Request& request) {
        Json::Value root;
        root["RESULT"]["STATUS"] = 1;
        root["RESULT"]["MSG"] = "";
        root["USER_GAMEINFO"]["UID"] = 42;
        root["FRIENDS"] = Json::Value(Json::arrayValue);
        // The gift list stays empty whatever the test sets; friends are put in the list of those
        // asking.
        if (request.target.ends_with("/asklife/received/v1.0")) {
            for (int i = 0; i < askers_; ++i) {
                Json::Value asker;
                asker["UID"] = 100 + i;
                asker["NICKNAME"] = "friend " + std::to_string(i);
                // Larger than 32 bits can hold, so an id cut short while parsing would show in the
                // test.
                asker["FACEBOOK_UID"] = Json::UInt64(5000000000ull + i);
                root["FRIENDS"].append(asker);
            }
        }
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

// Measured from the start, both lists are polled at 0 seconds, the gifts again at 10, the asks at
// 300 and the gifts at 310. One long frame stands for each stretch of waiting.
TEST_F(BKFriendLivesPollTest, PollsAtOnceThenEveryFiveMinutesTheGiftsTenSecondsLater) {
    BKFriendLivesPoll poll;
    poll.StartLifeSchedule();
    ASSERT_TRUE(polled(1, 1));
    EXPECT_EQ(poll.getLifeRequests().status, 1);
    EXPECT_TRUE(poll.getLifeRequests().friends.empty());

    engine::Director::getInstance().mainLoop(10.0f);
    ASSERT_TRUE(polled(1, 2));
    engine::Director::getInstance().mainLoop(290.0f);
    ASSERT_TRUE(polled(2, 2));
    engine::Director::getInstance().mainLoop(10.0f);
    ASSERT_TRUE(polled(2, 3));
    EXPECT_EQ(lifeAs_, 0);

    poll.StopLifeSchedule();
    // Ten minutes would bring two more polls of the asks; after the stop, the counts stay at 2 and
    // 3.
    engine::Director::getInstance().mainLoop(600.0f);
    ASSERT_TRUE(polled(2, 3));
}

// A list with three askers sends one notification, not three, and ends the polling: ten minutes
// later the server has still seen one request for each list.
TEST_F(BKFriendLivesPollTest, SomeoneAskingStopsThePollsAndAnEmptyListLaterReplacesTheKeptOne) {
    askers_ = 3;
    BKFriendLivesPoll poll;
    poll.StartLifeSchedule();
    ASSERT_TRUE(polled(1, 1));
    ASSERT_EQ(poll.getLifeRequests().friends.size(), 3u);
    EXPECT_EQ(poll.getLifeRequests().friends[2].nick, "friend 2");
    EXPECT_EQ(poll.getLifeRequests().friends[2].facebookUid, 5000000002ull);
    EXPECT_EQ(lifeAs_, 1);
    engine::Director::getInstance().mainLoop(600.0f);
    ASSERT_TRUE(polled(1, 1));

    askers_ = 0;
    // Starting again polls both lists at once. The empty answer clears the three kept friends and
    // sends no further notification, so the count stays at 1.
    poll.StartLifeSchedule();
    ASSERT_TRUE(polled(2, 2));
    EXPECT_EQ(poll.getLifeRequests().status, 1);
    EXPECT_TRUE(poll.getLifeRequests().friends.empty());
    EXPECT_EQ(lifeAs_, 1);
}

}  // namespace
