/*
 * Tests the static bridge wrappers in both directions. Going out, a wrapper call reaches a
 * recording back end that turns it into a line of text, which is compared with the expected line.
 * Coming in, the tests call the did... functions themselves and look at what reaches a registered
 * delegate, a notification observer or the push token receiver. The wrappers keep static state,
 * such as the registered delegate and the pending request type, so the order of calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "RecordingDelegate.h"
#include "WrapperCalls.h"
#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "bridge/DDBridge.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDSharers.h"
#include "bridge/DDWeixin.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "support/store/SHStoredKeys.h"

namespace {

// Keeps a null pointer apart from an empty string in the recorded line: null gives the bare word
// null, while "" gives a pair of quotes. Quotes inside the text are not escaped.
std::string arg(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// Writes each back-end call as "javaMethod(arguments)" and answers with fixed results.
class RecordingBackend : public DDBackend {
public:
    // Only references are kept, so both vectors must outlive every call made through this back
    // end.
    RecordingBackend(std::vector<std::string>& calls, std::vector<std::string>& mail)
        : calls_(calls), mail_(mail) {}

    void loginFB() override { calls_.push_back("loginFB()"); }
    void logoutFB() override { calls_.push_back("logoutFB()"); }
    void getFriendsFB() override { calls_.push_back("getFriendsFB()"); }
    void sendRequestFB(const char* a, const char* b, const char* c, const char* d,
                       const char* e) override {
        calls_.push_back("sendRequestFB(" + arg(a) + "," + arg(b) + "," + arg(c) + "," + arg(d) +
                         "," + arg(e) + ")");
    }
    bool isSessionOpenFB() override {
        return record("isSessionOpenFB()", PlatformAnswers::kSessionOpen);
    }
    void shareAppLinkFB(const char* a, const char* b) override {
        calls_.push_back("shareAppLinkFB(" + arg(a) + "," + arg(b) + ")");
    }
    void sharePictureFB(const char* a, const char* b) override {
        calls_.push_back("sharePictureFB(" + arg(a) + "," + arg(b) + ")");
    }
    void shareAppLinkWX(const char* title, const char* description, const char* url, int scene,
                        const char* image) override {
        calls_.push_back("shareAppLinkWX(" + arg(title) + "," + arg(description) + "," + arg(url) +
                         "," + std::to_string(scene) + "," + arg(image) + ")");
    }
    bool isInstalledWX() override {
        return record("isInstalledWX()", PlatformAnswers::kInstalledWX);
    }
    bool isTimeLineSupportedWX() override {
        return record("isTimeLineSupportedWX()", PlatformAnswers::kTimeLineSupportedWX);
    }
    void setLocalNotification(int id, const char* title, const char* text, int seconds) override {
        calls_.push_back("setLocalNotification(" + std::to_string(id) + "," + arg(title) + "," +
                         arg(text) + "," + std::to_string(seconds) + ")");
    }
    void cancelLocalNotification(int id) override {
        calls_.push_back("cancelLocalNotification(" + std::to_string(id) + ")");
    }
    void openURL(const char* url) override { calls_.push_back("openURL(" + arg(url) + ")"); }
    std::string getAppVersion() override {
        return answer("getAppVersion()", PlatformAnswers::kAppVersion);
    }
    std::string getAppID() override { return answer("getAppID()", PlatformAnswers::kAppID); }
    std::string getLanguageCode() override {
        return answer("getLanguageCode()", PlatformAnswers::kLanguageCode);
    }
    std::string getCountryCode() override {
        return answer("getCountryCode()", PlatformAnswers::kCountryCode);
    }
    std::string getDeviceID() override {
        return answer("getDeviceID()", PlatformAnswers::kDeviceID);
    }
    std::string getDeviceMac() override {
        return answer("getDeviceMac()", PlatformAnswers::kDeviceMac);
    }
    std::string getDeviceName() override {
        return answer("getDeviceName()", PlatformAnswers::kDeviceName);
    }
    // The size goes through a stream because std::to_string would pad it: 1.5f is written as 1.5
    // and not as 1.500000.
    long long boundsOfTexts(const char* text, const char* font, float size, int width,
                            int height) override {
        std::ostringstream written;
        written << size;
        calls_.push_back("boundsOfTexts(" + arg(text) + "," + arg(font) + "," + written.str() +
                         "," + std::to_string(width) + "," + std::to_string(height) + ")");
        return PlatformAnswers::kTextBounds;
    }
    void showTJ() override { calls_.push_back("showTJ()"); }
    void showExitConfirmDlg() override { calls_.push_back("showExitConfirmDlg()"); }
    // The call line carries the file alone; subject and body go to mail_, so that the line can
    // still be compared with a Java call that takes one argument.
    void shareByEmailWithFile(const char* file, const char* subject, const char* body) override {
        calls_.push_back("shareByEmailWithFile(" + arg(file) + ")");
        mail_.push_back(arg(subject) + "," + arg(body));
    }
    void saveToAlbumWithFile(const char* file) override {
        calls_.push_back("saveToAlbumWithFile(" + arg(file) + ")");
    }
    void showPickPhotoWindow() override { calls_.push_back("showPickPhotoWindow()"); }

private:
    // Logs the call before answering, so questions to the platform show up in the same ordered
    // list as commands.
    bool record(const std::string& call, bool result) {
        calls_.push_back(call);
        return result;
    }
    std::string answer(const std::string& call, const char* result) {
        calls_.push_back(call);
        return result;
    }
    std::vector<std::string>& calls_;
    std::vector<std::string>& mail_;
};

class DDWrappersTest : public BridgeFixture {
protected:
    // The members are declared below but are constructed before this body runs, so the back end
    // receives references to live vectors.
    DDWrappersTest() { DDBridge::setBackend(std::make_unique<RecordingBackend>(calls_, mail_)); }

    std::vector<std::string> calls_;
    std::vector<std::string> mail_;
    RecordingDelegate delegate_;
};

// Clearing calls_ before each entry and comparing the whole vector catches a wrapper that makes no
// call or a second one, as well as wrong arguments. mail_ is not cleared, so it gathers the mails
// of the whole loop in order.
TEST_F(DDWrappersTest, EveryWrapperMakesItsOneCallWithItsArguments) {
    for (const WrapperCall& c : everyWrapperCall(delegate_)) {
        calls_.clear();
        EXPECT_EQ(c.call(), c.result) << c.javaCall;
        EXPECT_EQ(calls_, std::vector<std::string>{c.javaCall});
    }
    // A desktop's composer also gets the subject and body, which no Java method takes.
    EXPECT_EQ(mail_, (std::vector<std::string>{"\"subject\",\"\"", "null,null"}));
    // shareScore has no platform service behind it.
    calls_.clear();
    DDFacebook::shareScore(&delegate_);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(DDWrappersTest, TheNotificationDelayGoesAcrossInWholeSecondsWithinRange) {
    // Fractions are cut off, not rounded, so 659.99 gives 659. Negative values and NaN become 0,
    // and values too large for an int stop at its maximum. The limits have to be applied before
    // the conversion, because converting an out-of-range double to int is undefined in C++.
    const std::pair<double, int> cases[] = {
        {659.99, 659},
        {0.4, 0},
        {-30.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e12, std::numeric_limits<int>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const auto& [seconds, whole] : cases) {
        calls_.clear();
        // The wrapper takes the text before the id, while the back end gets the id first, then an
        // empty title, then the text. The last argument leaves no trace in the recorded call.
        DDApplication::setLocalNotification("t", 2, seconds, 0);
        EXPECT_EQ(calls_, std::vector<std::string>{"setLocalNotification(2,\"\",\"t\"," +
                                                   std::to_string(whole) + ")"})
            << seconds;
    }
}

TEST_F(DDWrappersTest, TheNeutralBackEndAnswersNothingFalseAndEmpty) {
    // A null back end does not leave the bridge without one: the calls below still work and return
    // false, empty text or 0.
    DDBridge::setBackend(nullptr);
    EXPECT_FALSE(DDFacebook::isSessionOpen());
    EXPECT_FALSE(DDWeixin::isInstalled());
    EXPECT_EQ(DDApplication::getDeviceID(), "");
    EXPECT_EQ(DDApplication::getLanguageCode(), "");
    EXPECT_EQ(DDApplication::boundsOfTexts("t", "f", 1.0f, 1, 1), 0);
    DDFacebook::login(&delegate_);
    // Lets two frames pass so that an answer delivered later than the login call would also be
    // noticed.
    frames(2);
    EXPECT_TRUE(delegate_.answers.empty());
}

TEST_F(DDWrappersTest, AnswersReachTheLastRegisteredDelegateOnlyWhileItLives) {
    // delegate_ exists but has not been registered by any call yet, so this answer is dropped.
    DDFacebook::didLoginFail("nobody registered");
    EXPECT_TRUE(delegate_.answers.empty());

    RecordingDelegate first;
    DDFacebook::login(&first);
    // One registration serves all Facebook operations, so this call replaces first. The login
    // answer below therefore goes to delegate_, although first asked for the login.
    DDFacebook::getFriends(&delegate_);
    DDFacebook::didLoginFinish("1001", "Ada", "https://p.test/1001", "x", "tok", 1400000000.5);
    DDFacebook::didGetFriendsFinish({{false, false, true, "1002", "desktop"}});
    // No request was sent in this test, yet the answer is delivered: on the Facebook side an
    // answer needs a registered delegate, not a matching call.
    DDFacebook::didSendRequestFinish("[1002]");
    DDFacebook::didSendRequestFail("e1");
    DDFacebook::didGetFriendsFail("e2");
    DDFacebook::didSharePictureFinish();
    DDFacebook::didSharePictureFail();
    DDFacebook::didShareAppLinkFinish();
    DDFacebook::didShareAppLinkFail();
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(delegate_.answers,
              (std::vector<std::string>{"fbLoginDidFinish(1001,Ada,https://p.test/1001,x,tok)",
                                        "fbGetFriendsDidFinish(1)", "fbSendRequstDidFinish([1002])",
                                        "fbSendRequstDidFailed(e1)", "fbGetFriendsDidFailed(e2)",
                                        "fbSharePictureDidFinish()", "fbSharePictureDidFailed()",
                                        "fbShareAppLinkDidFinish()", "fbShareAppLinkDidFailed()"}));
    EXPECT_EQ(delegate_.expiration, 1400000000.5);
    // The recorded line holds just the size of the list, so the content of the friend is checked
    // here; uid is the fourth value of the initialiser above.
    EXPECT_EQ(delegate_.friends[0].uid, "1002");

    // A delegate that goes away unregisters itself; the late answer is dropped.
    {
        RecordingDelegate leaving;
        DDFacebook::login(&leaving);
        DDWeixin::shareAppLink(&leaving, "t", "d", "u", kDDWXSceneTimeline);
    }
    // Both registrations must be cleared by the end of the block above, since the late answers
    // that follow would otherwise go to a destroyed object.
    EXPECT_EQ(DDFacebook::delegateFacebook, nullptr);
    EXPECT_EQ(DDWeixin::delegate, nullptr);
    DDFacebook::didLoginFail("late");
    DDWeixin::didShareAppLinkFinish(0, "late");
    // Another object going away leaves a registration alone.
    DDFacebook::login(&delegate_);
    { RecordingDelegate other; }
    // The object destroyed just before was never registered, so its destruction must compare
    // itself with the registered delegate before clearing anything.
    EXPECT_EQ(DDFacebook::delegateFacebook, &delegate_);
}

TEST_F(DDWrappersTest, AWeChatAnswerCountsOnlyForAPendingShareRequest) {
    // Setting the delegate directly registers it without making a request, which separates the
    // check for a pending share from the check for a delegate.
    DDWeixin::delegate = &delegate_;
    DDWeixin::didShareAppLinkFinish(0, "no request pending");
    EXPECT_TRUE(delegate_.answers.empty());

    DDWeixin::shareAppLink(&delegate_, "t", "d", "u", kDDWXSceneTimeline);
    EXPECT_EQ(DDWeixin::reqType, 1);
    // A null message arrives at the delegate as empty text, hence the line ending in "-2,)". This
    // answer does not use up the request: the next one is delivered too, because reqType stays 1.
    DDWeixin::didShareAppLinkFinish(-2, nullptr);
    DDWeixin::didShareAppLinkFinish(0, "ok");
    // Any delegate is still registered here, so it is the request type alone that stops the next
    // answer.
    DDWeixin::reqType = 2;
    DDWeixin::didShareAppLinkFinish(0, "another kind of request");
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"shareAppLinkDidFinished(-2,)",
                                                           "shareAppLinkDidFinished(0,ok)"}));
}

TEST_F(DDWrappersTest, ARemoteNotificationIsPostedWithItsContentAndOptionalKey) {
    std::vector<std::string> seen;
    engine::NotificationCenter::getInstance().addObserver(
        this, DDApplication::kNotification, [&](engine::Ref* object) {
            auto* info = dynamic_cast<engine::Dictionary*>(object);
            // A failed ASSERT_NE returns from this lambda only. Nothing is then added to seen, so
            // the comparison at the end fails too.
            ASSERT_NE(info, nullptr);
            std::string line = info->stringForKey(DDApplication::kNotificationContent);
            line += "|" + std::to_string(info->count());
            if (info->objectForKey(DDApplication::kNotificationKey)) {
                line += "|" + info->stringForKey(DDApplication::kNotificationKey);
            }
            seen.push_back(line);
        });
    // Null content posts nothing, even with a key. A null key is merely left out, so "gift"
    // arrives with one entry. Empty strings are not null: the last call posts two entries and
    // gives "|2|".
    DDApplication::didReceiveRemoteNotification(nullptr, "key");
    DDApplication::didReceiveRemoteNotification("gift", nullptr);
    DDApplication::didReceiveRemoteNotification("ask", "k7");
    DDApplication::didReceiveRemoteNotification("", "");
    EXPECT_EQ(seen, (std::vector<std::string>{"gift|1", "ask|2|k7", "|2|"}));
}

TEST_F(DDWrappersTest, FacebookRequestDataIsPostedWhenThereIsSome) {
    std::vector<std::string> seen;
    engine::NotificationCenter::getInstance().addObserver(
        this, DDFacebook::kRequestNotification, [&](engine::Ref* object) {
            auto* text = dynamic_cast<engine::String*>(object);
            ASSERT_NE(text, nullptr);
            seen.push_back(text->getCString());
        });
    // Empty data is dropped without a notification, so one entry is expected from two calls.
    DDFacebook::didReceiveRequestData("");
    DDFacebook::didReceiveRequestData("req=1");
    EXPECT_EQ(seen, std::vector<std::string>{"req=1"});
}

TEST_F(DDWrappersTest, APushTokenReachesTheReceiverEvenWhenItCameFirst) {
    std::vector<std::string> tokens;
    // With no receiver set, the token is held and handed over once a receiver arrives. The null
    // token that follows must not overwrite it.
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("early");
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken(nullptr);
    DDApplication::setPushTokenReceiver([&](const std::string& token) { tokens.push_back(token); });
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken("later");
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken(nullptr);
    EXPECT_EQ(tokens, (std::vector<std::string>{"early", "later"}));
    // The receiver captures the local vector by reference, so it has to be removed before the
    // vector goes out of scope.
    DDApplication::setPushTokenReceiver(nullptr);
}

TEST_F(DDWrappersTest, OfferWallCreditsChangeTheStoredCoinsAndTellTheLobby) {
    // The two constants are defined separately but must name the same stored value, or credits
    // would go to a balance the game does not read.
    EXPECT_STREQ(DDAD::kCoinsKey, SHStoredKeys::kCoins);
    int told = 0;
    engine::NotificationCenter::getInstance().addObserver(this, DDAD::kNotification,
                                                          [&](engine::Ref*) { ++told; });
    DDAD::changeTotalMoney(150);
    // The stored balance starts at 500 in this fixture, so adding 150 gives 650.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey), 650);
    // The balance may go below zero: 650 - 700 is stored as -50 and is not raised to 0.
    DDAD::changeTotalMoney(-700);
    // Written through to the file: a new instance reads the same balance.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey), -50);
    // From -50 the first addition gives 2147483597, which still fits a 32-bit int. The second
    // would overflow, so the sum has to stop at the maximum.
    DDAD::changeTotalMoney(std::numeric_limits<int>::max());
    DDAD::changeTotalMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey),
              std::numeric_limits<int>::max());
    // Each of the four changes notifies once, including the negative one and the one that was
    // capped.
    EXPECT_EQ(told, 4);
}

}  // namespace
