// The out-of-lives dialog on the desktop platform with a profile the test writes, against the
// loopback game server: the countdown and picture as lives come, the WeChat share, the Facebook
// chain from login to the recorded ask, its failures, and a dialog gone mid-chain.
#include "Classes/UI/KZNoMoreLifeDlg.h"

#include "Classes/UI/KZTextFill.h"

#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "server/BKDataShare.h"
#include "support/http/SHHttpRequest.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "tests/lives/LivesFixture.h"
#include "ui/widget/SHSpriteFile.h"

namespace lives {
namespace {

// Three friends, of whom 100002 and 100004 play. Binding sends all three and the ask goes to those
// two, so the two requests cannot be mixed up unnoticed.
constexpr const char* kAda = R"({
  "facebook": {"uid": "100001", "name": "Ada", "picture": "http://pictures.invalid/ada.png",
               "friends": [{"uid": "100002", "plays": true}, {"uid": "100003", "plays": false},
                           {"uid": "100004", "plays": true}]},
  "weixin": {"installed": true, "timeline": true}
})";
// The one friend does not play, which leaves an ask with no recipients. The missing weixin part
// also makes this the profile without WeChat.
constexpr const char* kLoner = R"({
  "facebook": {"uid": "100001", "name": "Ada", "friends": [{"uid": "100003", "plays": false}]}
})";
constexpr const char* kBind = "friend/bind/facebook/v1.0";
constexpr const char* kAsk = "friend/asklife/v1.0";

// Opens the dialog over a written platform profile and starts its chain through OnConnect. The
// login notification is counted so that a test can tell it came exactly once.
class KZNoMoreLifeDlgTest : public LivesTest {
protected:
    KZNoMoreLifeDlgTest() {
        engine::NotificationCenter::getInstance().addObserver(
            this, "NOTIFICATION_FACEBOOK_LOGGEDIN", [this](engine::Ref*) { ++loggedIn_; });
    }
    ~KZNoMoreLifeDlgTest() override {
        // The callback captures this fixture, so it must be gone before the fixture is.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
    }

    KZNoMoreLifeDlg* open() { return show(KZNoMoreLifeDlg::create()); }
    // The file name goes through the language table first, so the comparison holds for whichever
    // variant the current language picks.
    static bool shows(engine::Sprite* sprite, const char* file) {
        return sprite->getTexture() ==
               SHSpriteFile::texture(SHLanguages::curLanguages()->valueForFile(file));
    }
    static std::string localised(const char* key) {
        return SHLanguages::curLanguages()->valueForString(key);
    }
    // This stored flag decides whether the chain binds the friends first. It outlives a dialog, so
    // a test that runs several chains has to set it back itself.
    static bool bound() {
        return engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                                 false);
    }
    // Steps until the top of the screen is an alert, or the chain has gone quiet.
    std::string alertAfterChain() {
        // The result of the wait is ignored on purpose: if no alert comes, the text returned is
        // empty and the caller's comparison reports it.
        frameUntil([&] { return !topAlertText().empty(); }, 20.0);
        return topAlertText();
    }

    int loggedIn_ = 0;
};

TEST_F(KZNoMoreLifeDlgTest, WithNoLivesTheCountdownTicksUntilTheRefillBringsOne) {
    platform("");
    storeLives(0);
    BKDataShare::shareData()->lifeUpdate(0.0f);  // anchors the running period now
    KZNoMoreLifeDlg* dialog = open();
    EXPECT_TRUE(shows(dialog->getPicture(), "nomore.png"));
    ASSERT_TRUE(dialog->getCountdownLabel()->isVisible());
    const std::string first = dialog->getCountdownLabel()->getString();

    // The label is refreshed as frames run, so moving the clock alone would change nothing on
    // screen.
    clock().seconds += 5;
    frames(70);
    EXPECT_NE(dialog->getCountdownLabel()->getString(), first) << "the countdown ticks";
    // The refill period is 600 seconds, and 5 of them have passed since the anchor: 10:00 less 5
    // seconds is 09:55.
    EXPECT_EQ(dialog->getCountdownLabel()->getString(), localised("Next Life") + "  09:55");

    // That makes 605 seconds since the anchor, past one period of 600 but short of two, so exactly
    // one life arrives.
    clock().seconds += 600;
    frames(130);
    EXPECT_EQ(lives(), 1);
    EXPECT_FALSE(dialog->getCountdownLabel()->isVisible());
    // The message takes the middle the countdown leaves.
    EXPECT_FLOAT_EQ(dialog->getMessageLabel()->getPosition().y, 160.0f);
    // The picture changes while the dialog stays open, so it has to follow the stock and not just
    // the state at creation.
    EXPECT_TRUE(shows(dialog->getPicture(), "getmore.png"));
}

TEST_F(KZNoMoreLifeDlgTest, WithLivesLeftThereIsNoCountdown) {
    platform("");
    storeLives(2);
    KZNoMoreLifeDlg* dialog = open();
    EXPECT_TRUE(shows(dialog->getPicture(), "getmore.png"));
    EXPECT_FALSE(dialog->getCountdownLabel()->isVisible());
    // The same height the message moves to when a countdown ends, here used from the start.
    EXPECT_FLOAT_EQ(dialog->getMessageLabel()->getPosition().y, 160.0f);
}

TEST_F(KZNoMoreLifeDlgTest, WeChatModeNeedsChineseAndWeChatAbleToPostToTheTimeline) {
    struct Case {
        const char* name;
        const char* profile;
        const char* language;
        bool weixin;
    };
    // The first case meets all the conditions. Each of the others takes one away: posting to the
    // timeline, WeChat itself, or the Chinese language.
    const Case cases[] = {
        {"Chinese with WeChat", kAda, "zh", true},
        {"Chinese, WeChat without the timeline",
         R"({"weixin": {"installed": true, "timeline": false}})", "zh", false},
        {"Chinese without WeChat", kLoner, "zh", false},
        {"English with WeChat", kAda, "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform(c.profile, c.language);
        // Creating the dialog is enough to settle the mode, so nothing is put on screen here.
        KZNoMoreLifeDlg* dialog = KZNoMoreLifeDlg::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isWeixinMode(), c.weixin);
        EXPECT_EQ(dialog->getAskLabel()->getString(),
                  localised(c.weixin ? "分享到微信" : "Ask friends"));
        // The icon is compared by its plain file name, without the language lookup that shows()
        // makes for the picture.
        EXPECT_EQ(dialog->getServiceIcon()->getTexture(),
                  SHSpriteFile::texture(c.weixin ? "weixin.png" : "facebook.png"));
        if (c.weixin) {
            EXPECT_EQ(dialog->getMessageLabel()->getString(),
                      "您可以分享到微信朋友圈获取1条生命,或者你也可以购买生命包立即继续游戏.");
        }
    }
}

TEST_F(KZNoMoreLifeDlgTest, ATimelineShareGivesALifeBelowTheFullMarkAndOnlyThanksAtIt) {
    struct Case {
        int stock;
        int after;
        const char* message;
    };
    platform(kAda, "zh");
    // A stock of 4 takes the life and reaches the full mark of 5. At 5 the share is still
    // confirmed, but with a message that promises no life and a stock that stays put.
    for (const Case& c : {Case{4, 5, "You have got %u lives"}, Case{5, 5, "Request has been sent"},
                          Case{0, 1, "You have got %u lives"}}) {
        SCOPED_TRACE(c.stock);
        storeLives(c.stock);
        KZNoMoreLifeDlg* dialog = open();
        ASSERT_TRUE(dialog->isWeixinMode());
        dialog->OnConnect(nullptr);
        // The 1 replaces the %u in the lives message. The other message has no such mark, so the
        // same call leaves it as it is.
        EXPECT_EQ(alertAfterChain(), KZTextFill::fillIn(localised(c.message), "1"));
        EXPECT_EQ(lives(), c.after);
        answerTopAlert(true);
        // Clears the screen, so the next case's dialog and alert are not mixed up with this one's.
        dialog->close();
        frames(30);
    }
}

TEST_F(KZNoMoreLifeDlgTest, AFailedShareShowsItsMessageAndACancelledOneNothing) {
    platform(kAda, "zh");
    storeLives(0);
    KZNoMoreLifeDlg* dialog = open();
    // The result is handed straight to the callback, which allows failures the profile cannot
    // produce. A cancel must leave the dialog on top, with no alert over it.
    dialog->shareAppLinkDidFinished(kDDWXErrCodeUserCancel, "cancelled");
    frames(5);
    EXPECT_EQ(topDialog(), dialog);
    dialog->shareAppLinkDidFinished(kDDWXErrCodeSentFail, "network down");
    frames(5);
    EXPECT_EQ(topAlertText(), "network down");
    answerTopAlert(true);
    // With no text from the platform, the dialog falls back to its own localised message.
    dialog->shareAppLinkDidFinished(kDDWXErrCodeSentFail, "");
    frames(5);
    EXPECT_EQ(topAlertText(), localised("Send request failed, please retry."));
    EXPECT_EQ(lives(), 0);
}

TEST_F(KZNoMoreLifeDlgTest, TheFirstAskLogsInBindsTheFriendsAndRecordsTheAskAtTheServer) {
    platform(kAda);
    storeLives(0);
    KZNoMoreLifeDlg* dialog = open();
    dialog->OnConnect(nullptr);
    // The activity display comes up within OnConnect, before a frame runs, because the login has
    // to be waited for.
    EXPECT_TRUE(activityShown());
    EXPECT_EQ(alertAfterChain(), "Request has been sent");

    EXPECT_EQ(requestsTo(kBind), 1);
    const std::string bind = lastBodyTo(kBind);
    EXPECT_NE(bind.find("facebookuid=100001"), std::string::npos) << bind;
    // Binding sends the whole friend list, including 100003 who does not play. The ask further
    // down leaves that one out.
    EXPECT_NE(bind.find("fbuids=%5B100002%2C100003%2C100004%5D"), std::string::npos) << bind;
    EXPECT_EQ(requestsTo(kAsk), 1);
    // The ask goes to the friends who play, as the platform's request reported them.
    EXPECT_EQ(dialog->getRecipients(), "[100002,100004]");
    EXPECT_NE(lastBodyTo(kAsk).find("fbuids=%5B100002%2C100004%5D"), std::string::npos);
    // Set once the server has accepted the binding, so that a later ask can skip that step.
    EXPECT_TRUE(bound());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(SHStoredKeys::kFacebookNick, ""),
              "Ada");
    EXPECT_EQ(loggedIn_, 1);
    EXPECT_FALSE(activityShown());
    EXPECT_TRUE(frameUntil([&] { return requestsTo("friend/givelife/list/v1.0") >= 1; }))
        << "the friends' polls started";

    answerTopAlert(true);
    EXPECT_EQ(topDialog(), nullptr) << "the confirmation takes the dialog with it";
}

TEST_F(KZNoMoreLifeDlgTest, OnceBoundWithTheSessionOpenTheRequestGoesAtOnce) {
    platform(kAda);
    // Logging in without a delegate opens the session before there is a dialog, so its chain finds
    // the login already done.
    DDFacebook::login(nullptr);
    frames(2);
    ASSERT_TRUE(DDFacebook::isSessionOpen());
    // An open session is half of what the short way needs. Without this flag the chain would bind
    // the friends first.
    engine::UserDefault::getInstance()->setBoolForKey(SHStoredKeys::kAcquireFbFriendList, true);
    KZNoMoreLifeDlg* dialog = open();
    dialog->OnConnect(nullptr);
    // Read before any frame runs, so a login started by OnConnect would be seen here.
    EXPECT_FALSE(activityShown()) << "no login to wait for";
    EXPECT_EQ(alertAfterChain(), "Request has been sent");
    EXPECT_EQ(requestsTo(kBind), 0);
    EXPECT_EQ(requestsTo(kAsk), 1);
}

TEST_F(KZNoMoreLifeDlgTest, ARequestToNobodyEndsSilently) {
    platform(kLoner);
    KZNoMoreLifeDlg* dialog = open();
    dialog->OnConnect(nullptr);
    // An empty recipient list in brackets shows that the chain got as far as the platform's
    // request, so the silence afterwards is the result of having nobody to ask.
    ASSERT_TRUE(frameUntil([&] { return dialog->getRecipients() == "[]"; }));
    frames(30);
    // Once the workers have finished, a zero count means that no ask was sent, not that one is
    // still on its way.
    frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; });
    EXPECT_EQ(requestsTo(kAsk), 0);
    EXPECT_EQ(topDialog(), dialog);
    EXPECT_FALSE(activityShown());
}

TEST_F(KZNoMoreLifeDlgTest, EveryFailureOffersARetryThatStartsTheChainAgain) {
    struct Case {
        const char* name;
        const char* profile;
        int bindStatus;
        int askStatus;
        const char* message;
    };
    const Case cases[] = {
        {"no Facebook account", R"({})", 1, 1,
         "Error occurs while facebook's authorization, please retry."},
        {"binding refused", kAda, 0, 1,
         "Error occurs while facebook's authorization, please retry."},
        {"ask refused", kAda, 1, 0, "Send request failed, please retry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform(c.profile);
        // A successful retry in an earlier case leaves the flag set. The next chain would then
        // skip the binding that the case may want to see refused.
        engine::UserDefault::getInstance()->setBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                          false);
        answers_.bindStatus = c.bindStatus;
        answers_.askStatus = c.askStatus;
        const int binds = requestsTo(kBind);
        KZNoMoreLifeDlg* dialog = open();
        dialog->OnConnect(nullptr);
        EXPECT_EQ(alertAfterChain(), c.message);
        EXPECT_FALSE(activityShown());

        // The server is put right before the alert is answered, because accepting the alert starts
        // the chain again.
        answers_.bindStatus = 1;
        answers_.askStatus = 1;
        answerTopAlert(true);
        // The server's answers make no difference to the empty profile: it still has no account,
        // so the retry ends in the same alert, which is then cancelled.
        if (std::string(c.profile) == "{}") {
            EXPECT_EQ(alertAfterChain(), c.message) << "still no account";
            answerTopAlert(false);
            EXPECT_EQ(topDialog(), dialog) << "Cancel leaves the dialog as it was";
        } else {
            EXPECT_EQ(alertAfterChain(), "Request has been sent");
            EXPECT_GT(requestsTo(kBind), binds);
            answerTopAlert(true);
        }
        // The dialog stays after the cancelled retry and is gone after a confirmed success.
        EXPECT_EQ(topDialog() == dialog, std::string(c.profile) == "{}");
        if (topDialog() == dialog) {
            dialog->close();
            frames(30);
        }
    }
}

TEST_F(KZNoMoreLifeDlgTest, ADialogClosedMidChainHearsNoLaterAnswer) {
    platform(kAda);
    storeLives(0);
    KZNoMoreLifeDlg* dialog = open();
    // Stops the chain between the login and the answer to the binding, the point where a closed
    // dialog could still be called back.
    hold(kBind);
    dialog->OnConnect(nullptr);
    ASSERT_TRUE(frameUntil([&] { return requestsTo(kBind) == 1; }));
    dialog->OnClose(nullptr);
    frames(30);
    // Closing has to withdraw the dialog as the global Facebook delegate, or later platform
    // callbacks would still go to it. The cast gives the base pointer the delegate variable holds.
    EXPECT_NE(DDFacebook::delegateFacebook, static_cast<DDFacebookDelegate*>(dialog));
    EXPECT_FALSE(activityShown());
    release();
    frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; });
    frames(60);
    EXPECT_EQ(topDialog(), nullptr);
    // The binding's answer does arrive after the release. Had the dialog still listened, the chain
    // would have gone on to an ask within these frames.
    EXPECT_EQ(requestsTo(kAsk), 0);
    // The flag stays unset although the server took the binding, so the next ask goes through the
    // binding again.
    EXPECT_FALSE(bound());
}

}  // namespace
}  // namespace lives
