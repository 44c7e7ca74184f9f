// The client against the real gravelurk-server on a SQLite file of the test's own: login and the
// settings it brings, what a restart finds, requests held back for a login, one request of each
// kind, the push token, the Facebook binding and the whole lives exchange between two players,
// and a server that crashes or hands the session to another login between two requests.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "GameServerFixture.h"
#include "RecordingDelegates.h"
#include "bridge/DDApplication.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "server/BKLocalNotifier.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceLogin.h"
#include "server/net/BKInterfaceUpload.h"
#include "support/store/SHStoredKeys.h"

namespace {

// The tests pass these paths to answered() to count what reached the server, which shows a request
// suppressed or repeated where the delegate sees the same answer either way.
constexpr const char* kLoginPath = "/user/login/v1.0";
constexpr const char* kAsksReceivedPath = "/friend/asklife/received/v1.0";
constexpr const char* kTokenPath = "/user/iospush/create/v1.0";

// The reminders as the platform would receive them.
struct ReminderLog : BKLocalNotifier {
    struct Entry {
        int id;
        long delay;  // -1 for a cancellation
    };
    void setLocalNotification(const std::string&, int id, long delaySeconds) override {
        entries.push_back({id, delaySeconds});
    }
    void cancelLocalNotification(int id) override { entries.push_back({id, -1}); }
    std::vector<Entry> entries;
};

// Hands over a new interface with the returned pointer as its only owner. The RefPtr takes its own
// reference first and release() then drops the one the object was created with; in the other order
// the object would be gone before the pointer held it.
template <typename Interface>
engine::RefPtr<Interface> make() {
    engine::RefPtr<Interface> made(new Interface());
    made->release();
    return made;
}

// Keeps one observer for the whole test, so logins_ goes on growing while startGameAs() replaces
// the running game.
class BKGameServerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        engine::NotificationCenter::getInstance().addObserver(
            this, "NOTIFICATION_LOGGED_IN", [this](engine::Ref* object) {
                // The notification passes its object as a plain Ref, so this cast relies on the
                // sender always attaching the login record.
                logins_.push_back(static_cast<BKDataRcvLogin*>(object)->status);
            });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to go before the base class takes the game
        // apart.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        GameServerFixture::TearDown();
    }

    // Logs the game in and waits for the answer; its status.
    int logIn(BKDataShare* game) {
        // Counts answers instead of looking at the last status, since logins_ may hold earlier
        // logins of the same test. Without a new answer in time the result is -1, which differs
        // from both a refusal (0) and a success (1).
        const std::size_t before = logins_.size();
        game->login();
        return frameUntil([&] { return logins_.size() > before; }) ? logins_.back() : -1;
    }

    // Waits for every transfer to end and for its answer to be delivered.
    bool settled() {
        // A worker that has ended may have left its answer for a later frame, hence three more
        // frames after the count reaches zero. The comma expression turns them into true; if the
        // workers never end, the frames are skipped and the result is false.
        return frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }) &&
               (frames(3), true);
    }

    // The login, then the binding of a Facebook account with these friends; the answer.
    BKDataRcvBindFacebook bind(BKDataShare* game, const std::string& facebookId,
                               const std::string& friendId) {
        // The checks in this helper are EXPECT ones because a fatal ASSERT can only stand in a
        // function returning void.
        EXPECT_EQ(logIn(game), 1);
        auto upload = make<BKInterfaceUpload>();
        RecordingUploadDelegate answers;
        upload->setDelegate(&answers);
        DDFBFriend friendOf;
        friendOf.uid = friendId;
        friendOf.installed = true;
        BKDataSendBindFacebook data;
        data.fillData(facebookId, "FB " + facebookId, "token of " + facebookId, 1400000000.5,
                      {friendOf});
        // The ids travel as the text of a JSON array of bare numbers, without quotes, so friend
        // 9007199254740993 becomes [9007199254740993].
        EXPECT_EQ(data.fbuids, "[" + friendId + "]");
        upload->uploadFacebook(data);
        EXPECT_TRUE(frameUntil([&] { return answers.answers() == 1; }));
        // Without an answer the caller gets a default record and its own status check fails,
        // instead of an index past the end of the list.
        return answers.bindings.empty() ? BKDataRcvBindFacebook() : answers.bindings[0];
    }

    // The status of each login answer in order of arrival; it is not cleared during a test, so
    // sizes are totals.
    std::vector<int> logins_;
};

TEST_F(BKGameServerTest, ALoginBringsTheServersSettingsAndARestartWithoutNetworkKeepsThePlayer) {
    // The settings differ from the defaults of a new login record (probability 1.0, switches 1,
    // frozenSwitches 1.0), so a match further down can only come from the server. The rate is in
    // percent: 25 arrives as 0.25.
    ASSERT_TRUE(startServer(
        "[lives]\nseconds_per_life = 900\n"
        "[offer_wall]\nurl = \"https://offers.example/earn\"\non = true\nrate_percent = 25\n"
        "[interstitial]\ngames_between = 4\nseconds_between = 30.0\n"
        "[update]\nlatest_version = \"9.0\"\ndownload_url = \"https://example.org/get\"\n"));
    BKDataShare* game = startGameAs("ana");
    auto reminders = std::make_shared<ReminderLog>();
    game->setLocalNotifier(reminders);
    // The stock has to be in place before the login, because the reminder is worked out from it
    // together with the period the answer brings: 3 lives and 900 s give 1860 s.
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kLives, 3);

    EXPECT_TRUE(game->isNeedLogin());
    // logIn() calls login() once more while this one is still under way. The two must share one
    // request and one notification, which the counts below confirm after everything has settled.
    game->login();
    EXPECT_EQ(logIn(game), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(logins_.size(), 1u);
    EXPECT_EQ(answered(kLoginPath), 1);

    const BKDataRcvLogin& login = game->getLoginData();
    EXPECT_FALSE(game->isNeedLogin());
    EXPECT_EQ(login.sessionId.size(), 32u);
    EXPECT_EQ(login.game.nick, "ana's phone");
    EXPECT_EQ(login.tapjoy.url, "https://offers.example/earn");
    EXPECT_TRUE(login.tapjoy.switchOn);
    EXPECT_FLOAT_EQ(login.tapjoy.probability, 0.25f);
    EXPECT_EQ(login.charboost.switches, 4u);
    EXPECT_FLOAT_EQ(login.charboost.frozenSwitches, 30.0f);
    EXPECT_TRUE(login.appVersion.needUpdate);
    EXPECT_EQ(login.appVersion.downloadURL, "https://example.org/get");
    EXPECT_DOUBLE_EQ(game->getLoginProgress(), 1.0);
    // Stock 3 with the server's 900 s: the reminder comes two periods and a minute from now.
    EXPECT_EQ(game->secondsPerLife(), 900u);
    ASSERT_FALSE(reminders->entries.empty());
    EXPECT_EQ(reminders->entries.back().id, 2);
    EXPECT_EQ(reminders->entries.back().delay, 900 * 2 + 60);

    const unsigned uid = login.game.uid;
    // The server goes first, so whatever the next run knows about the player can only come from
    // its own storage.
    stopServer();
    game = startGameAs("ana");
    EXPECT_FALSE(game->isNeedLogin());
    EXPECT_EQ(game->getLoginData().game.uid, uid);
    // A login that can't connect still posts its notification, with status 0; a -1 here would mean
    // that no answer came at all.
    EXPECT_EQ(logIn(game), 0);
    const BKDataRcvLogin& restored = game->getLoginData();
    EXPECT_EQ(restored.status, 0);
    // What belongs to a single login, the session and the update notice, is gone after the
    // restart, while the player and the advertising settings stay, even after the failed login.
    EXPECT_EQ(restored.sessionId, "");
    EXPECT_FALSE(restored.appVersion.needUpdate);
    EXPECT_EQ(restored.game.uid, uid);
    EXPECT_EQ(restored.game.nick, "ana's phone");
    EXPECT_FLOAT_EQ(restored.tapjoy.probability, 0.25f);
    EXPECT_EQ(restored.charboost.switches, 4u);
    EXPECT_EQ(game->secondsPerLife(), 900u);
}

TEST_F(BKGameServerTest, ARequestWaitsForTheLoginItStartsAndGoesOutAsItsPlayer) {
    ASSERT_TRUE(startServer());
    startGameAs("ana");
    auto life = make<BKInterfaceLife>();
    RecordingLifeDelegate answers;
    life->setDelegate(&answers);
    // Filled before any login, so it names player 0. The record isn't filled again later, which
    // means the player and session must be put in when the held request is finally sent.
    BKDataSend nobody;
    nobody.fillData();
    EXPECT_EQ(nobody.userid, 0);
    life->lifeRequests(nobody);
    ASSERT_TRUE(frameUntil([&] { return answers.answers() == 1; }));
    // The test never calls login(): this one login was started by the request itself.
    EXPECT_EQ(logins_, std::vector<int>{1});
    // The server checks the session: a request sent as nobody would have been refused.
    EXPECT_EQ(answers.requests[0].status, 1) << answers.requests[0].message;
    EXPECT_TRUE(answers.requests[0].friends.empty());
    EXPECT_EQ(answered(kLoginPath), 1);
    EXPECT_EQ(answered(kAsksReceivedPath), 1);
}

TEST_F(BKGameServerTest, OneRequestOfEachKindIsInFlightAndNoneWithoutAnOuterDelegate) {
    ASSERT_TRUE(startServer());
    BKDataShare* game = startGameAs("ana");
    // With the login done first, a missing request below can't be explained by one still being
    // held back.
    ASSERT_EQ(logIn(game), 1);

    // This interface never gets a delegate, so its three calls must end without any traffic.
    auto silent = make<BKInterfaceLife>();
    BKDataSend common;
    common.fillData();
    silent->lifeRequests(common);
    silent->lifeReceives(common);
    BKDataSendAskLife ask;
    ask.fillData();
    ask.ids = "[123]";
    silent->askLife(ask);
    // A count of zero proves something only once no transfer is left running.
    ASSERT_TRUE(settled());
    EXPECT_EQ(answered("/friend/asklife/v1.0"), 0);
    EXPECT_EQ(answered(kAsksReceivedPath), 0);
    EXPECT_EQ(answered("/friend/givelife/list/v1.0"), 0);

    auto life = make<BKInterfaceLife>();
    RecordingLifeDelegate answers;
    life->setDelegate(&answers);
    // Two requests of each kind are started back to back and each kind may deliver one answer. The
    // server's own counts aren't compared, since a replaced transfer may already have reached it.
    life->lifeRequests(common);
    life->lifeRequests(common);
    life->askLife(ask);
    ask.ids = "[456]";
    life->askLife(ask);
    ASSERT_TRUE(settled());
    ASSERT_EQ(answers.requests.size(), 1u);
    ASSERT_EQ(answers.asks.size(), 1u);
    EXPECT_EQ(answers.asks[0].status, 1) << answers.asks[0].message;
    // The delegate must be given the interface the game called, not some inner object that carried
    // the request.
    for (BKNetInterface* from : answers.interfaces) {
        EXPECT_EQ(from, life.get());
    }
    EXPECT_EQ(logins_.size(), 1u);
}

TEST_F(BKGameServerTest, APushTokenGoesUpOnceAPlayerIsKnownAndOnlyOnceInARun) {
    ASSERT_TRUE(startServer());
    BKDataShare* game = startGameAs("ana");
    // Reported before any login: kept, not sent, and not sent later in this run either.
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("early-token");
    EXPECT_EQ(game->getPushToken(), "early-token");
    ASSERT_EQ(logIn(game), 1);
    // The login has ended and its answers are in, so a token sent on the strength of it would show
    // in the count by now.
    ASSERT_TRUE(settled());
    EXPECT_EQ(answered(kTokenPath), 0);

    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("token-1");
    ASSERT_TRUE(frameUntil([&] { return game->getUploadTokenResult().status == 1; }))
        << game->getUploadTokenResult().message;
    // The newer token replaces the kept one, but this run has already sent its token, so the count
    // stays at 1.
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("token-2");
    ASSERT_TRUE(settled());
    EXPECT_EQ(game->getPushToken(), "token-2");
    EXPECT_EQ(answered(kTokenPath), 1);

    // The next run knows the player from "login.json" and sends its token at once.
    game = startGameAs("ana");
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("token-3");
    ASSERT_TRUE(settled());
    EXPECT_EQ(answered(kTokenPath), 2);
}

TEST_F(BKGameServerTest, TwoPlayersBindFacebookAndExchangeALifeWithSixtyFourBitIds) {
    ASSERT_TRUE(startServer());
    // Beyond 2^53, where a double would already be off by one.
    const std::string anaFacebook = "9007199254740993";
    const std::string benFacebook = "9007199254740995";

    BKDataShare* game = startGameAs("ana");
    const BKDataRcvBindFacebook anaBound = bind(game, anaFacebook, benFacebook);
    EXPECT_EQ(anaBound.status, 1) << anaBound.message;
    // Ana binds first and names Ben, whose account the server doesn't know yet, so there is nobody
    // to report.
    EXPECT_TRUE(anaBound.newFriends.empty());
    const unsigned ana = game->getLoginData().game.uid;

    game = startGameAs("ben");
    const BKDataRcvBindFacebook benBound = bind(game, benFacebook, anaFacebook);
    EXPECT_EQ(benBound.status, 1) << benBound.message;
    // Now the other side is bound and the match is found. The new friend is given by game uid, not
    // by Facebook id.
    ASSERT_EQ(benBound.newFriends.size(), 1u);
    EXPECT_EQ(benBound.newFriends[0].uid, ana);
    const unsigned ben = game->getLoginData().game.uid;

    auto life = make<BKInterfaceLife>();
    RecordingLifeDelegate benAnswers;
    life->setDelegate(&benAnswers);
    BKDataSendAskLife ask;
    ask.fillData();
    // Asking addresses a friend by Facebook id, whereas sending and confirming further down use
    // game uids; mixing them up would address nobody or someone else.
    ask.ids = "[" + anaFacebook + "]";
    life->askLife(ask);
    ASSERT_TRUE(frameUntil([&] { return benAnswers.answers() == 1; }));
    EXPECT_EQ(benAnswers.asks[0].status, 1) << benAnswers.asks[0].message;

    // The same name brings back Ana's earlier device with her saved player. Each run gets an
    // interface and a filled record of its own.
    game = startGameAs("ana");
    life = make<BKInterfaceLife>();
    RecordingLifeDelegate anaAnswers;
    life->setDelegate(&anaAnswers);
    BKDataSend common;
    common.fillData();
    life->lifeRequests(common);
    ASSERT_TRUE(frameUntil([&] { return anaAnswers.requests.size() == 1; }));
    ASSERT_EQ(anaAnswers.requests[0].friends.size(), 1u);
    const BKDataLifeMessage& asker = anaAnswers.requests[0].friends[0];
    EXPECT_EQ(asker.uid, ben);
    // The name comes from the Facebook binding and has taken the place of the device's nickname.
    EXPECT_EQ(asker.nick, "FB " + benFacebook);
    EXPECT_EQ(std::to_string(asker.facebookUid), benFacebook);
    BKDataSendAskLife give;
    give.fillData();
    give.ids = CJsonSerializer::compactText(CJsonSerializer::serialize({asker.uid}));
    life->sendLife(give);
    // This waits on the list of its own kind, because answers() already counts the list of
    // requests received above.
    ASSERT_TRUE(frameUntil([&] { return anaAnswers.sends.size() == 1; }));
    EXPECT_EQ(anaAnswers.sends[0].status, 1) << anaAnswers.sends[0].message;

    game = startGameAs("ben");
    life = make<BKInterfaceLife>();
    // Emptied so that the sizes below count from zero; the ask of Ben's first run would otherwise
    // still be in there.
    benAnswers = RecordingLifeDelegate();
    life->setDelegate(&benAnswers);
    // The record still carries Ana from the run before and must be filled again for Ben.
    common.fillData();
    life->lifeReceives(common);
    ASSERT_TRUE(frameUntil([&] { return benAnswers.receives.size() == 1; }));
    ASSERT_EQ(benAnswers.receives[0].friends.size(), 1u);
    EXPECT_EQ(std::to_string(benAnswers.receives[0].friends[0].facebookUid), anaFacebook);
    BKDataSendAskLife accept;
    accept.fillData();
    // A gift is confirmed by the uid of its giver.
    accept.ids = CJsonSerializer::compactText(CJsonSerializer::serialize({ana}));
    life->confirmLife(accept);
    ASSERT_TRUE(frameUntil([&] { return benAnswers.confirms.size() == 1; }));
    EXPECT_EQ(benAnswers.confirms[0].status, 1);
    EXPECT_EQ(benAnswers.confirms[0].success, 1u);
    // Accepted once: asking again grants nothing.
    life->confirmLife(accept);
    ASSERT_TRUE(frameUntil([&] { return benAnswers.confirms.size() == 2; }));
    EXPECT_EQ(benAnswers.confirms[1].success, 0u);
}

TEST_F(BKGameServerTest, ACrashedServerAndASessionTakenOverLeaveTheClientCarryingOn) {
    ASSERT_TRUE(startServer());
    BKDataShare* game = startGameAs("ana");
    ASSERT_EQ(logIn(game), 1);
    auto life = make<BKInterfaceLife>();
    RecordingLifeDelegate answers;
    life->setDelegate(&answers);
    // Sends one request and waits for the total of answers to reach count, so the calls must go up
    // by one each time. Because the size must be equal, a surplus answer that had already arrived
    // would fail the next call.
    auto poll = [&](std::size_t count) {
        BKDataSend common;
        common.fillData();
        life->lifeRequests(common);
        return frameUntil([&] { return answers.requests.size() == count; });
    };
    ASSERT_TRUE(poll(1));
    EXPECT_EQ(answers.requests[0].status, 1);

    // Killed between two requests and started again: the session is on disk and still holds.
    ASSERT_TRUE(restartServer());
    ASSERT_TRUE(poll(2));
    EXPECT_EQ(answers.requests[1].status, 1) << answers.requests[1].message;
    // The count covers the present server process only: the login before the crash is gone from
    // it, and zero shows that the old session was accepted without a new login.
    EXPECT_EQ(answered(kLoginPath), 0);

    // The same device logs in from elsewhere, which ends this run's session: the next request
    // is refused, the game logs in again and the request goes out once more, answered.
    auto elsewhere = make<BKInterfaceLogin>();
    struct : BKInterfaceLoginDelegate {
        void loginDidFinished(const BKDataRcvLogin& result, BKNetInterface*) override {
            status = result.status;
        }
        // -1 stands for no answer yet, since 0 is a valid status.
        int status = -1;
    } other;
    elsewhere->setDelegate(&other);
    BKDataSendLogin sameDevice;
    sameDevice.fillData();
    elsewhere->login(sameDevice);
    ASSERT_TRUE(frameUntil([&] { return other.status != -1; }));
    ASSERT_EQ(other.status, 1);
    // A copy, because getLoginData() refers to a record that the next login overwrites.
    const std::string oldSession = game->getLoginData().sessionId;
    ASSERT_TRUE(poll(3));
    EXPECT_EQ(answers.requests[2].status, 1) << answers.requests[2].message;
    EXPECT_NE(game->getLoginData().sessionId, oldSession);
    // Since the restart there were two logins, the one from elsewhere and the game's own renewal.
    // The list was asked for three times: the second poll, the refused third one and its
    // repetition.
    EXPECT_EQ(answered(kLoginPath), 2);
    EXPECT_EQ(answered(kAsksReceivedPath), 3);

    // With no server at all the request fails once, quietly.
    stopServer();
    // The wait for exactly four answers also shows that the failure arrives as an ordinary answer
    // and doesn't leave the caller waiting.
    ASSERT_TRUE(poll(4));
    EXPECT_EQ(answers.requests[3].status, 0);
}

}  // namespace
