// The client's framing, registry and login queue as they reach an HTTP server: the tests' own
// loopback server records each request and answers with the body it received as the message,
// so every shape is checked through the real worker, transfer and answer path.
#include <json/json.h>

#include <mutex>
#include <set>
#include <string>

#include "LoopbackHttpServer.h"
#include "RecordingDelegates.h"
#include "ServerClientFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceLogin.h"
#include "server/net/BKInterfaceUpload.h"
#include "server/net/BKRequestParameters.h"

namespace {

// A login names player 42 with session "s1"; every other request gets its body back as MSG.
LoopbackHttpServer::Response echoAnswer(const LoopbackHttpServer::Request& request) {
    Json::Value root;
    root["RESULT"]["STATUS"] = 1;
    // Echoing the body lets a test read from the answer what was sent, without matching it to a
    // recorded request.
    root["RESULT"]["MSG"] = request.body;
    // Compared by its end, because the target arrives with a doubled slash, as in
    // //user/login/v1.0.
    if (request.target.ends_with("/user/login/v1.0")) {
        root["SESSION_ID"] = "s1";
        root["USER_GAMEINFO"]["UID"] = 42;
        root["USER_GAMEINFO"]["NICKNAME"] = "Ana";
    }
    return {200, "application/json", CJsonSerializer::compactText(root)};
}

// Points the client at the echo server, so the message of an answer is the body as it was framed.
class BKNetFramingTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        BKNetWrapper::setBaseURL(server_.baseURL());
    }

    // Fills version and language by hand instead of through fillData(), which keeps the expected
    // bodies independent of the machine. The user id stays 0, so such a request has to wait for a
    // login.
    template <typename Data = BKDataSend>
    static Data common(const std::string& version = "1.0") {
        Data data;
        data.version = version;
        data.lang = "en";
        return data;
    }

    LoopbackHttpServer server_{echoAnswer};
};

TEST_F(BKNetFramingTest, BodiesCarryTheCommonParametersAfterTheirOwnAndNoLeadingAmpersand) {
    engine::RefPtr<BKInterfaceUpload> upload(new BKInterfaceUpload());
    upload->release();
    RecordingUploadDelegate answers;
    upload->setDelegate(&answers);
    BKDataSendUploadToken token;
    // With a user id set the token goes out without a login. That is why sessionid is empty in its
    // body and it is the first request in the list below.
    token.userid = 42;
    token.version = "1.0 beta";
    token.lang = "en";
    token.token = "t/1";
    token.deviceid = "d";
    upload->uploadToken(token);
    ASSERT_TRUE(frameUntil([&] { return answers.answers() == 1; }));
    // Values are percent-encoded, the slash as %2F and the space as %20 rather than a plus sign,
    // and an empty value keeps its name.
    EXPECT_EQ(
        answers.tokens[0].message,
        "token=t%2F1&deviceid=d&lang=en&devicetype=2&userid=42&sessionid=&version=1.0%20beta");
    EXPECT_EQ(answers.interfaces[0], upload.get());

    // A request of the common parameters alone, once the login it waited for has named the
    // player: its body is exactly those parameters, as that player.
    engine::RefPtr<BKInterfaceLife> life(new BKInterfaceLife());
    life->release();
    RecordingLifeDelegate lives;
    life->setDelegate(&lives);
    life->lifeRequests(common());
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 1; }));
    // common() left the user id at 0 and set no session; 42 and s1 were filled in after the login.
    EXPECT_EQ(lives.requests[0].message, "lang=en&devicetype=2&userid=42&sessionid=s1&version=1.0");

    auto chosen = common<BKDataSendAskLife>();
    // compactText() ends its text with a line break, so the ids are "[7,9]" plus a newline and the
    // body carries %0A after the closing bracket.
    chosen.ids = CJsonSerializer::compactText(CJsonSerializer::serialize({7, 9}));
    life->sendLife(chosen);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 2; }));
    EXPECT_TRUE(lives.sends[0].message.starts_with("fuids=%5B7%2C9%5D%0A&lang=en&"))
        << lives.sends[0].message;

    // Four requests from three calls: the login was put in before the one that needed it, and the
    // last call reused its session.
    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].target, "//user/iospush/create/v1.0");
    EXPECT_EQ(seen[1].target, "//user/login/v1.0");
    EXPECT_EQ(seen[2].target, "//friend/asklife/received/v1.0");
    EXPECT_EQ(seen[3].target, "//friend/givelife/v1.0");
    for (const auto& request : seen) {
        EXPECT_EQ(request.method, "POST");
    }
}

TEST_F(BKNetFramingTest, ASecondAskReplacesTheFirstAndOnlyItsAnswerArrives) {
    // Logged in beforehand, so both asks start a transfer at once instead of meeting in the login
    // queue.
    BKDataShare::shareData()->login();
    ASSERT_TRUE(frameUntil([] { return !BKDataShare::shareData()->isNeedLogin(); }));
    engine::RefPtr<BKInterfaceLife> life(new BKInterfaceLife());
    life->release();
    RecordingLifeDelegate lives;
    life->setDelegate(&lives);
    auto first = common<BKDataSendAskLife>();
    first.ids = "[1]";
    auto second = common<BKDataSendAskLife>();
    second.ids = "[2]";
    life->askLife(first);
    life->askLife(second);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 1; }));
    // The surviving answer must be that of the second ask, whose ids [2] are encoded as %5B2%5D.
    EXPECT_TRUE(lives.asks[0].message.starts_with("fbuids=%5B2%5D&")) << lives.asks[0].message;
    // Whatever became of the first transfer, no answer of it follows.
    ASSERT_TRUE(frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }));
    // With no worker left, ten frames give a late answer of the replaced ask the chance to arrive
    // and be noticed.
    frames(10);
    EXPECT_EQ(lives.answers(), 1u);
}

TEST_F(BKNetFramingTest, WithoutAnOuterDelegateNothingIsSentAndALoginIsSentOnce) {
    engine::RefPtr<BKInterfaceLife> life(new BKInterfaceLife());
    life->release();
    life->lifeRequests(common());
    life->lifeReceives(common());
    auto ask = common<BKDataSendAskLife>();
    ask.ids = "[1]";
    life->askLife(ask);
    engine::RefPtr<BKInterfaceUpload> upload(new BKInterfaceUpload());
    upload->release();
    upload->uploadToken(BKDataSendUploadToken());
    // Nothing is expected, so there is no condition to wait for, only a fixed number of frames.
    // Even the login is absent: a request without a delegate must not start one.
    frames(30);
    EXPECT_TRUE(server_.requests().empty());

    BKDataShare* keeper = BKDataShare::shareData();
    keeper->login();
    keeper->login();
    int loggedIn = 0;
    // Adding the observer after login() is early enough, because the answer is only delivered
    // while frames run.
    engine::NotificationCenter::getInstance().addObserver(
        this, "NOTIFICATION_LOGGED_IN", [&](engine::Ref* object) {
            ++loggedIn;
            // The notification carries the keeper's own record, not a copy, so observers see what
            // getLoginData() returns.
            EXPECT_EQ(object, &BKDataShare::shareData()->getLoginData());
        });
    ASSERT_TRUE(frameUntil([&] { return loggedIn == 1; }));
    // The lambda refers to a local counter and must be removed before this function returns.
    engine::NotificationCenter::getInstance().removeObserver(this, "NOTIFICATION_LOGGED_IN");
    EXPECT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(keeper->getLoginData().game.uid, 42u);
    EXPECT_EQ(keeper->getLoginData().sessionId, "s1");
}

// The server answers each request, the login included, with an HTML page and status 500.
class BKNetErrorPageTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        BKNetWrapper::setBaseURL(server_.baseURL());
    }

    LoopbackHttpServer server_{[](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{
            500, "text/html", "<html><body><h1>500 Internal Server Error</h1></body></html>"};
    }};
};

TEST_F(BKNetErrorPageTest, AnHtmlErrorPageIsStatusZeroForTheRequestAndTheLoginItWaitedFor) {
    int loggedIn = 0;
    engine::NotificationCenter::getInstance().addObserver(this, "NOTIFICATION_LOGGED_IN",
                                                          [&](engine::Ref*) { ++loggedIn; });
    engine::RefPtr<BKInterfaceLife> life(new BKInterfaceLife());
    life->release();
    RecordingLifeDelegate lives;
    life->setDelegate(&lives);
    // No user id is set, so the request waits for a login that is going to fail.
    BKDataSendAskLife chosen;
    chosen.ids = "[3]";
    life->confirmLife(chosen);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 1; }));
    engine::NotificationCenter::getInstance().removeObserver(this, "NOTIFICATION_LOGGED_IN");
    // The failed login is announced once, and the held request is then sent rather than dropped.
    // It fails by itself, which is how its delegate gets an answer.
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(lives.confirms[0].status, 0);
    EXPECT_EQ(lives.confirms[0].message, "");
    EXPECT_EQ(lives.confirms[0].success, 0u);
    EXPECT_TRUE(BKDataShare::shareData()->isNeedLogin());
    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "//user/login/v1.0");
    EXPECT_EQ(seen[1].target, "//friend/givelife/accept/v1.0");
}

TEST_F(BKNetErrorPageTest, NoServerAtAllIsStatusZeroToo) {
    // Replaces the address set in SetUp() with a loopback port where no server is expected, so the
    // connection itself fails and there is no body to parse.
    BKNetWrapper::setBaseURL("http://127.0.0.1:1/");
    engine::RefPtr<BKInterfaceUpload> upload(new BKInterfaceUpload());
    upload->release();
    RecordingUploadDelegate answers;
    upload->setDelegate(&answers);
    BKDataSendBindFacebook bind;
    bind.facebookuid = "5";
    upload->uploadFacebook(bind);
    ASSERT_TRUE(frameUntil([&] { return answers.answers() == 1; }));
    EXPECT_EQ(answers.bindings[0].status, 0);
    EXPECT_TRUE(answers.bindings[0].newFriends.empty());
}

// A server that takes each session for one request only, as when another login of the same
// device ends it: the first request of a session is answered, the next one refused with 401.
class BKNetRefusedSessionTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        BKNetWrapper::setBaseURL(server_.baseURL());
    }

    // Guards the counters and the set, which the server's handler and the test both use. All of
    // them stand before server_, so they outlive it.
    std::mutex mutex_;
    int logins_ = 0;
    bool refuseAll_ = false;
    std::set<std::string> usedSessions_;
    LoopbackHttpServer server_{[this](const LoopbackHttpServer::Request& request) {
        std::lock_guard<std::mutex> hold(mutex_);
        Json::Value root;
        root["RESULT"]["MSG"] = request.body;
        if (request.target.ends_with("/user/login/v1.0")) {
            root["RESULT"]["STATUS"] = 1;
            // Numbers the sessions s1, s2 and so on, so a body tells which login it was sent
            // under.
            root["SESSION_ID"] = "s" + std::to_string(++logins_);
            root["USER_GAMEINFO"]["UID"] = 42;
            return LoopbackHttpServer::Response{200, "application/json",
                                                CJsonSerializer::compactText(root)};
        }
        // Takes the rest of the body from sessionid= on, for example sessionid=s1&version=...,
        // which is the same for each request of one session as long as the version doesn't change.
        const std::string session = request.body.substr(request.body.find("sessionid="));
        // The insertion comes first, so a session counts as used even when refuseAll_ turns it
        // down. second is true only when the session wasn't in the set.
        const bool fresh = usedSessions_.insert(session).second && !refuseAll_;
        root["RESULT"]["STATUS"] = fresh ? 1 : 0;
        return LoopbackHttpServer::Response{fresh ? 200u : 401u, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

TEST_F(BKNetRefusedSessionTest, ARefusedSessionLogsInAgainOnceAndTheRequestGoesOutAsTheNewOne) {
    BKDataShare::shareData()->login();
    ASSERT_TRUE(frameUntil([] { return !BKDataShare::shareData()->isNeedLogin(); }));
    engine::RefPtr<BKInterfaceLife> life(new BKInterfaceLife());
    life->release();
    RecordingLifeDelegate lives;
    life->setDelegate(&lives);
    BKDataSend data;
    // Filled once under s1 and reused for all three requests, so the later sessions must be put in
    // by the client when it sends.
    data.fillData();
    life->lifeReceives(data);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 1; }));
    EXPECT_EQ(lives.receives[0].status, 1);

    // s1 is spent: refused, a new login, and the same request as s2.
    life->lifeReceives(data);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 2; }));
    EXPECT_EQ(lives.receives[1].status, 1);
    EXPECT_NE(lives.receives[1].message.find("sessionid=s2&"), std::string::npos)
        << lives.receives[1].message;

    // Refused again after the new login: the refusal is delivered, and no third login follows.
    {
        std::lock_guard<std::mutex> hold(mutex_);
        refuseAll_ = true;
    }
    // The session s2 was spent by the repeated request, so this one is refused, a login gives s3,
    // and the repetition is refused through refuseAll_.
    life->lifeReceives(data);
    ASSERT_TRUE(frameUntil([&] { return lives.answers() == 3; }));
    EXPECT_EQ(lives.receives[2].status, 0);
    ASSERT_TRUE(frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }));
    frames(10);
    EXPECT_EQ(lives.answers(), 3u);
    std::lock_guard<std::mutex> hold(mutex_);
    // One login at the start, one when s1 was spent and one when s2 was; a fourth would mean that
    // the client goes on logging in after a repeated refusal.
    EXPECT_EQ(logins_, 3);
}

}  // namespace
