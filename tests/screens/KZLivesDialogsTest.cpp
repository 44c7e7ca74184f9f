// The lives dialogs: the out-of-lives dialog with its WeChat and Facebook ways to more lives,
// the ask-and-send dialog and its list. The social services are the desktop stand-in read from
// a profile; the game server is the tests' loopback server, answering what each case needs.
#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/KZASLivesDlg.h"
#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZLifeCell.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "server/BKDataShare.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/server/LoopbackHttpServer.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/SHSpriteWeb.h"

namespace screens {
namespace {

// A zero facebook value stands for a friend without a Facebook id, whose row then asks for no
// picture.
BKDataLifeMessage friendOf(std::uint32_t uid, const std::string& nick, std::uint64_t facebook) {
    BKDataLifeMessage message;
    message.uid = uid;
    message.nick = nick;
    message.facebookUid = facebook;
    return message;
}

// Takes the friends by value and moves them on, so a test can pass a braced list of friendOf()
// results straight into the shared data. It fills the lists without any poll having run.
BKDataRcvLifeAsk listOf(std::vector<BKDataLifeMessage> friends) {
    BKDataRcvLifeAsk list;
    list.status = 1;
    list.friends = std::move(friends);
    return list;
}

// Each test puts lists and a stock of lives in place by hand, opens a dialog through open(), calls
// its handlers directly or taps its rows, and then reads back three things: the alert on top, the
// stored lives and the requests the loopback server recorded. The server's answer is steered
// through status_, granted_ and delayMs_, which a test may change between two requests.
class KZLivesDialogsTest : public ScreensTest {
protected:
    // Both addresses are set before a dialog or list exists, so game requests and friends'
    // pictures go to the loopback server from the first one on.
    void SetUp() override {
        BKNetWrapper::setBaseURL(server_.baseURL());
        KZAcceptLivesTableLayer::setPictureBaseURL(server_.baseURL() + "pictures");
        usePlatform("en", false);
        run(engine::Scene::create());
    }
    // Observers are registered under this with lambdas that hold references to a test's local
    // counters. Those locals are gone by now, so a later notification must not reach them. The
    // backend, the language and the picture address outlive the fixture and are put back for the
    // next test.
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        DDBridge::setBackend(nullptr);
        SHLanguages::curLanguages()->resetLanguage();
        KZAcceptLivesTableLayer::setPictureBaseURL("https://graph.facebook.com");
    }

    // The desktop stand-in with a Facebook player who has two friends that play, and WeChat
    // when asked for.
    void usePlatform(const std::string& language, bool weixin) {
        // Calling this again within a test overwrites the profile and replaces the backend, which
        // is how the Chinese test switches away from the English setting made by SetUp().
        const std::string profile = folder() + "profile.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the backend is given its path. The uid is 2^53 + 1, which a double
        // cannot hold: a trip through one would turn the final 3 into a 2, and the binding test
        // compares the digits.
        std::ofstream(profile) << R"({"facebook": {"uid": "9007199254740993", "name": "Ana",)"
                               << R"( "picture": "", "friends": [{"uid": "5", "plays": true},)"
                               << R"( {"uid": "6", "plays": true}]},)"
                               << R"( "weixin": {"installed": )" << (weixin ? "true" : "false")
                               << R"(, "timeline": true}})";
        DDDesktopBackend::Settings platform;
        platform.profilePath = profile;
        platform.languageOverride = language;
        // The language is reset only after the new backend is in place, so that the next lookup
        // works with this backend's languageOverride and not with a language settled earlier.
        DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
        SHLanguages::curLanguages()->resetLanguage();
    }

    // Queues the dialog, gives it 30 frames to come up, and returns what is on top, not the
    // pointer passed in. The result is null when the top dialog is not of the type asked for, so
    // callers assert on it before use.
    template <typename Dialog>
    Dialog* open(Dialog* dialog) {
        SHUI::SHDialogQueue::shareQueue()->insertDialog(dialog, 0);
        frames(30);
        return top<Dialog>();
    }
    // The message of the alert on top, or a note that there is none.
    std::string alertText() {
        auto* alert = top<KZDialog>();
        return alert ? alert->getMessageLabel()->getString() : "no alert";
    }
    // The base URL already ends in a slash and the game paths begin with one, so the recorded
    // targets carry two: requestsTo("/friend/asklife/v1.0") looks for "//friend/asklife/v1.0". The
    // comparison is exact, which keeps "/friend/asklife/received/v1.0" out of that result.
    std::vector<LoopbackHttpServer::Request> requestsTo(const std::string& path) const {
        std::vector<LoopbackHttpServer::Request> found;
        for (const auto& request : server_.requests()) {
            if (request.target == "/" + path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // True once no HTTP worker is running and three more frames have passed, which give the answer
    // time to reach its listeners. It returns false if the wait runs out. With no request under
    // way it succeeds at once, so call it after the request has started.
    bool answered() {
        return waitFor([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }) &&
               (frames(3), true);
    }
    // Waits for the alert that answers a request.
    bool alerted() {
        // Needs a top that is not yet a KZDialog, otherwise an older alert would satisfy the wait
        // at once. The 30 frames afterwards let the new alert settle before a test clicks it.
        return waitFor([this] { return top<KZDialog>() != nullptr; }) && (frames(30), true);
    }
    // Null when the table has no cell at the index or the cell is of another type.
    KZLifeCell* row(KZAcceptLivesTableLayer* list, unsigned index) {
        return dynamic_cast<KZLifeCell*>(list->getTableView()->cellAtIndex(index));
    }
    // Looks the key up in the current language, so expected texts follow whatever usePlatform()
    // has set.
    static std::string text(const char* key) {
        return SHLanguages::curLanguages()->valueForString(key);
    }

    // The server's handler reads these three while the test thread writes them, hence the atomics.
    // They are declared before server_, so they are constructed before it and destroyed after it.
    // A status of 1 is a success and 0 a failure.
    std::atomic<int> status_{1};
    // Sent as SUCCESS, the number of lives an accept is said to have granted.
    std::atomic<unsigned> granted_{0};
    // A delay keeps a request running long enough for a test to close the dialog before the answer
    // comes.
    std::atomic<int> delayMs_{0};
    // Every path gets the same body, so one answer serves logins, bindings, sends, accepts and
    // polls alike. FRIENDS is always an empty array: a list with somebody in it can only come from
    // the test itself.
    LoopbackHttpServer server_{[this](const LoopbackHttpServer::Request&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
        Json::Value root;
        root["RESULT"]["STATUS"] = status_.load();
        root["RESULT"]["MSG"] = "";
        root["USER_GAMEINFO"]["UID"] = 42;
        root["SESSION_ID"] = "s";
        root["SUCCESS"] = granted_.load();
        root["FRIENDS"] = Json::Value(Json::arrayValue);
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

// Three lists are created one after another against growing shared data: nothing waiting, then
// asks only, then asks and gifts together. Gifts win in the last case, although the asks are still
// there.
TEST_F(KZLivesDialogsTest, TheListShowsTheGiftsWhenThereAreAnyElseTheAsks) {
    BKDataShare* shared = BKDataShare::shareData();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    auto* empty = KZAcceptLivesTableLayer::create();
    ASSERT_NE(empty, nullptr);
    scene->addChild(empty);
    EXPECT_FALSE(empty->isAcceptMode());
    EXPECT_EQ(empty->numberOfCellsInTableView(empty->getTableView()), 0u);
    EXPECT_EQ(empty->getTickedCount(), 0);

    shared->getLifeRequests() =
        listOf({friendOf(1, "Asa", 11), friendOf(2, "Bo", 12), friendOf(3, "Cy", 13)});
    auto* asks = KZAcceptLivesTableLayer::create();
    scene->addChild(asks);
    EXPECT_FALSE(asks->isAcceptMode());
    // Rows start out ticked, so the count equals the number of friends without a single tap.
    EXPECT_EQ(asks->getTickedCount(), 3);

    // Dee's id is 2^64 - 1, the largest an unsigned 64-bit value can hold. Handled as a signed
    // number it would become -1, and the picture address checked below would not match.
    shared->getLifeReceives() =
        listOf({friendOf(7, "Dee", 18446744073709551615ull), friendOf(8, "Eve", 0)});
    auto* list = KZAcceptLivesTableLayer::create();
    ASSERT_NE(list, nullptr);
    scene->addChild(list);
    frames(2);
    EXPECT_TRUE(list->isAcceptMode());
    EXPECT_EQ(list->getUids(), (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(list->getTickedCount(), 2);
    KZLifeCell* dee = row(list, 0);
    KZLifeCell* eve = row(list, 1);
    ASSERT_NE(dee, nullptr);
    ASSERT_NE(eve, nullptr);
    EXPECT_EQ(dee->getNameLabel()->getString(), "Dee Give you an extra life");
    EXPECT_TRUE(dee->getTickMark()->isVisible());
    EXPECT_EQ(dee->getPicture()->getRequestUrl(),
              server_.baseURL() + "pictures/18446744073709551615/picture");
    // No Facebook id: the placeholder alone, nothing asked of the network.
    EXPECT_EQ(eve->getPicture()->getRequestUrl(), "");
    // The asks list was made before the gifts arrived and still words its row as an ask, so a list
    // keeps the mode it was created in even when the shared data changes.
    ASSERT_NE(row(asks, 1), nullptr);
    EXPECT_EQ(row(asks, 1)->getNameLabel()->getString(), "Send an extra life to Bo");
}

TEST_F(KZLivesDialogsTest, UntickingEveryRowDisablesTheActionAndSelectAllEnablesItAgain) {
    BKDataShare::shareData()->getLifeRequests() =
        listOf({friendOf(1, "Asa", 0), friendOf(2, "Bo", 0)});
    int selected = 0;
    // Added before the dialog opens, so the count of 1 after the first tap also shows that opening
    // the dialog posted no selection.
    engine::NotificationCenter::getInstance().addObserver(
        this, KZAcceptLivesTableLayer::kSelectedNotification, [&](engine::Ref*) { ++selected; });
    KZASLivesDlg* dialog = open(KZASLivesDlg::create());
    ASSERT_NE(dialog, nullptr);
    KZAcceptLivesTableLayer* list = dialog->getList();
    EXPECT_TRUE(dialog->getActionButton()->isEnabled());

    tapNode(row(list, 0));
    frames(2);
    EXPECT_FALSE(row(list, 0)->getTickMark()->isVisible());
    EXPECT_EQ(list->getTickedCount(), 1);
    EXPECT_EQ(selected, 1);
    // One tick of two is enough to keep the button enabled. It goes off only when the count
    // reaches 0.
    EXPECT_TRUE(dialog->getActionButton()->isEnabled());
    tapNode(row(list, 1));
    frames(2);
    EXPECT_EQ(list->getTickedCount(), 0);
    EXPECT_FALSE(dialog->getActionButton()->isEnabled());

    // Called with both rows unticked, so the count must go from 0 to 2 and the marks must come
    // back on the cells already shown.
    dialog->AllSelect(nullptr);
    frames(2);
    EXPECT_EQ(list->getTickedCount(), 2);
    EXPECT_TRUE(dialog->getActionButton()->isEnabled());
    EXPECT_TRUE(row(list, 0)->getTickMark()->isVisible());
    EXPECT_TRUE(row(list, 1)->getTickMark()->isVisible());
}

TEST_F(KZLivesDialogsTest, AcceptedGiftsFillTheStockUpToTheFullMarkAndEmptyBothLists) {
    struct Case {
        int stock;
        unsigned granted;
        int after;
    };
    // The full mark is 5. From 3, four granted lives would make 7 and are cut to 5. A stock of 6
    // is above the mark already and stays 6, neither raised nor cut back. From 1, two lives simply
    // make 3.
    for (const Case& c : {Case{3, 4, 5}, Case{6, 2, 6}, Case{1, 2, 3}}) {
        SCOPED_TRACE(c.stock);
        store(SHStoredKeys::kLives, c.stock);
        granted_ = c.granted;
        BKDataShare* shared = BKDataShare::shareData();
        shared->getLifeReceives() = listOf({friendOf(12, "Asa", 0), friendOf(34, "Bo", 0)});
        shared->getLifeRequests() = listOf({friendOf(56, "Cy", 0)});
        // The server keeps its requests over all the rounds, so each round counts from what was
        // there before.
        const std::size_t confirmsBefore = requestsTo("/friend/givelife/accept/v1.0").size();
        KZASLivesDlg* dialog = open(KZASLivesDlg::create());
        ASSERT_NE(dialog, nullptr);
        dialog->Send(nullptr);
        ASSERT_TRUE(alerted());
        const auto confirms = requestsTo("/friend/givelife/accept/v1.0");
        ASSERT_EQ(confirms.size(), confirmsBefore + 1);
        // Decoded, the value is [12,34] followed by a newline. The ask from 56 is not in it,
        // because with gifts waiting the dialog works on the gifts alone, yet both lists are
        // emptied below.
        EXPECT_TRUE(confirms.back().body.starts_with("fuids=%5B12%2C34%5D%0A&lang="))
            << confirms.back().body;
        EXPECT_EQ(stored(SHStoredKeys::kLives), c.after);
        // The alert names what the server granted, not what the stock gained: in the first round
        // it says 4 although only 2 lives fitted.
        EXPECT_EQ(alertText(), "You have got " + std::to_string(c.granted) + " lives");
        EXPECT_TRUE(shared->getLifeReceives().friends.empty());
        EXPECT_TRUE(shared->getLifeRequests().friends.empty());
        // OK closes the success dialog and the lives dialog with it.
        top<KZDialog>()->clickOK(nullptr);
        frames(30);
        EXPECT_EQ(topDialog(), nullptr);
        // Stops the polls before the next round fills the lists by hand, since this server's
        // answers to them name no friends.
        shared->StopLifeSchedule();
    }
}

TEST_F(KZLivesDialogsTest, SendingLivesChangesNoStockAndAFailureKeepsEverything) {
    store(SHStoredKeys::kLives, 2);
    BKDataShare* shared = BKDataShare::shareData();
    shared->getLifeRequests() = listOf({friendOf(7, "Asa", 0), friendOf(9, "Bo", 0)});
    KZASLivesDlg* dialog = open(KZASLivesDlg::create());
    ASSERT_NE(dialog, nullptr);
    // Unticks Asa, so that only Bo, uid 9, is left to send to.
    tapNode(row(dialog->getList(), 0));
    frames(2);

    status_ = 0;
    dialog->Send(nullptr);
    ASSERT_TRUE(alerted());
    EXPECT_EQ(alertText(), "Send lives failed");
    EXPECT_EQ(shared->getLifeRequests().friends.size(), 2u);
    // The untick must survive the failure, or the second attempt would send to Asa as well.
    EXPECT_EQ(dialog->getList()->getTickedCount(), 1);
    top<KZDialog>()->clickCancel(nullptr);
    frames(30);
    // Cancelling the alert brings back the very same dialog, so the player can try again from it.
    EXPECT_EQ(top<KZASLivesDlg>(), dialog);

    status_ = 1;
    dialog->Send(nullptr);
    ASSERT_TRUE(alerted());
    const auto sends = requestsTo("/friend/givelife/v1.0");
    // The refused attempt reached the server too, so there are two sends, and the last one is the
    // retry.
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_TRUE(sends.back().body.starts_with("fuids=%5B9%5D%0A&")) << sends.back().body;
    EXPECT_EQ(alertText(), "Lives have been sent");
    EXPECT_EQ(stored(SHStoredKeys::kLives), 2);
    // Both asks are gone, including that of Asa, who was sent nothing: a successful send clears
    // the whole list and not just the ticked rows.
    EXPECT_TRUE(shared->getLifeRequests().friends.empty());
    // The polls run again, so the lobby learns of the next asks.
    EXPECT_TRUE(waitFor([this] { return !requestsTo("/friend/asklife/received/v1.0").empty(); }));
    shared->StopLifeSchedule();
}

TEST_F(KZLivesDialogsTest, ADialogClosedWhileItsSendRunsHearsNothingOfIt) {
    delayMs_ = 300;
    BKDataShare::shareData()->getLifeRequests() = listOf({friendOf(12, "Asa", 0)});
    KZASLivesDlg* dialog = open(KZASLivesDlg::create());
    ASSERT_NE(dialog, nullptr);
    dialog->Send(nullptr);
    frames(2);
    dialog->OnClose(nullptr);
    // Waits for the delayed answer to arrive. Without this, finding no alert would prove nothing,
    // as the request would still be running.
    ASSERT_TRUE(answered());
    frames(30);
    EXPECT_EQ(topDialog(), nullptr);
    // The server answered with a success, but the ask stays listed because the closed dialog was
    // not there to clear it.
    EXPECT_EQ(BKDataShare::shareData()->getLifeRequests().friends.size(), 1u);
}

TEST_F(KZLivesDialogsTest, ADialogClosedWhileItsAcceptRunsStillGetsTheGrantedLivesOnce) {
    // The server grants gifts only once, so an accept it may have taken must not be dropped.
    // Logged in first, so that the accept is on its way when the dialog closes.
    BKDataShare* shared = BKDataShare::shareData();
    shared->login();
    // Without a session the request would have to wait for a login, and closing the dialog would
    // then be tested before the accept had been sent.
    ASSERT_TRUE(waitFor([shared] { return !shared->isNeedLogin(); }));
    store(SHStoredKeys::kLives, 1);
    granted_ = 3;
    delayMs_ = 300;
    shared->getLifeReceives() = listOf({friendOf(12, "Asa", 0)});
    KZASLivesDlg* dialog = open(KZASLivesDlg::create());
    ASSERT_NE(dialog, nullptr);
    dialog->Send(nullptr);
    frames(2);
    dialog->OnClose(nullptr);
    ASSERT_TRUE(answered());
    frames(30);
    // No success dialog: the closed dialog hears nothing, but the stock and the list do.
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(requestsTo("/friend/givelife/accept/v1.0").size(), 1u);
    // 1 + 3 = 4, one below the full mark. Adding the grant a second time would show as 5, so the
    // value also proves that it was counted once.
    EXPECT_EQ(stored(SHStoredKeys::kLives), 4);
    EXPECT_TRUE(shared->getLifeReceives().friends.empty());
    shared->StopLifeSchedule();
}

TEST_F(KZLivesDialogsTest, OutOfLivesTheCountdownTicksUntilTheRefillAddsALife) {
    store(SHStoredKeys::kLives, 0);
    // Saving the present moment as the start of the countdown gives the dialog the full ten
    // minutes to show.
    engine::UserDefault::getInstance()->setDoubleForKey(SHStoredKeys::kLifeCountdownPresaveTime,
                                                        static_cast<double>(clock().seconds));
    KZNoMoreLifeDlg* dialog = open(KZNoMoreLifeDlg::create());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getCountdownLabel()->isVisible());
    EXPECT_EQ(dialog->getAskLabel()->getString(), "Ask friends");
    const std::string first = dialog->getCountdownLabel()->getString();
    EXPECT_EQ(first, "Next Life  10:00");
    // seconds() runs the frames but does not move this clock, so both are needed: the clock
    // decides the time left, and the frames let the label pick it up. One second off 10:00 gives
    // 09:59.
    clock().seconds += 1;
    seconds(1.0f);
    EXPECT_EQ(dialog->getCountdownLabel()->getString(), "Next Life  09:59");
    const engine::Point before = dialog->getMessageLabel()->getPosition();

    // Now 601 seconds have passed since the saved time, just over one refill of 600, so exactly
    // one life is added.
    clock().seconds += 600;
    seconds(1.5f);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 1);
    EXPECT_FALSE(dialog->getCountdownLabel()->isVisible());
    // With the countdown hidden the message is moved to a smaller y than it had while the label
    // was showing.
    EXPECT_LT(dialog->getMessageLabel()->getPosition().y, before.y);
}

TEST_F(KZLivesDialogsTest, InChineseWithWeChatAShareGivesALifeBelowTheFullMarkOnly) {
    usePlatform("zh", true);
    for (int stock : {4, 5}) {
        SCOPED_TRACE(stock);
        store(SHStoredKeys::kLives, stock);
        KZNoMoreLifeDlg* dialog = open(KZNoMoreLifeDlg::create());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isWeixinMode());
        EXPECT_EQ(dialog->getAskLabel()->getString(), text("分享到微信"));
        // The share is answered by the desktop backend without the network, so a few frames are
        // enough and no wait is needed. The check after the loop confirms that the game server
        // heard nothing.
        dialog->OnConnect(nullptr);
        frames(5);
        // 4 lives and the share's one make 5; at 5 the share only says it was posted.
        EXPECT_EQ(stored(SHStoredKeys::kLives), 5);
        // The translated text still holds its %u placeholder, which is filled in by hand to match
        // what the dialog shows.
        std::string gotOne = text("You have got %u lives");
        gotOne.replace(gotOne.find("%u"), 2, "1");
        EXPECT_EQ(alertText(), stock == 4 ? gotOne : text("Request has been sent"));
        top<KZDialog>()->clickOK(nullptr);
        dialog->OnClose(nullptr);
        frames(30);
    }
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(KZLivesDialogsTest, TheFacebookChainBindsAsksAndClosesWithTheSentDialog) {
    store(SHStoredKeys::kLives, 0);
    KZNoMoreLifeDlg* dialog = open(KZNoMoreLifeDlg::create());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isWeixinMode());
    int facebookLoggedIn = 0;
    engine::NotificationCenter::getInstance().addObserver(
        this, "NOTIFICATION_FACEBOOK_LOGGEDIN", [&](engine::Ref*) { ++facebookLoggedIn; });
    dialog->OnConnect(nullptr);
    // This alert is the last link of the chain, after the Facebook login, the binding and the ask,
    // so waiting for it covers them all. On a timeout the text found instead is printed.
    ASSERT_TRUE(waitFor([&] { return alertText() == "Request has been sent"; })) << alertText();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(
        SHStoredKeys::kAcquireFbFriendList, false));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(SHStoredKeys::kFacebookNick, ""),
              "Ana");
    EXPECT_EQ(facebookLoggedIn, 1);
    const auto binds = requestsTo("/friend/bind/facebook/v1.0");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_TRUE(binds[0].body.starts_with("facebookuid=9007199254740993&")) << binds[0].body;
    // The friends' ids decode to [5,6]. Unlike the fuids of a send or an accept, this list has no
    // newline after it.
    EXPECT_NE(binds[0].body.find("&fbuids=%5B5%2C6%5D&nickname=Ana&"), std::string::npos);
    const auto asks = requestsTo("/friend/asklife/v1.0");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_TRUE(asks[0].body.starts_with("fbuids=%5B5%2C6%5D&")) << asks[0].body;

    top<KZDialog>()->clickOK(nullptr);
    frames(30);
    // OK on the alert takes the out-of-lives dialog away too, so the old pointer must not be used
    // again and a new dialog is opened below.
    EXPECT_EQ(topDialog(), nullptr);
    BKDataShare::shareData()->StopLifeSchedule();

    // Bound, with the session open: the next ask goes to the request at once, with no login
    // and no second binding.
    dialog = open(KZNoMoreLifeDlg::create());
    dialog->OnConnect(nullptr);
    // No alert was left from the first round, so this text can only come from the second ask.
    ASSERT_TRUE(waitFor([&] { return alertText() == "Request has been sent"; }));
    EXPECT_EQ(requestsTo("/friend/bind/facebook/v1.0").size(), 1u);
    EXPECT_EQ(requestsTo("/friend/asklife/v1.0").size(), 2u);
}

TEST_F(KZLivesDialogsTest, ARequestToNobodyAsksTheServerNothing) {
    // Logged in first, so that an ask would go out at once.
    BKDataShare::shareData()->login();
    ASSERT_TRUE(waitFor([] { return !BKDataShare::shareData()->isNeedLogin(); }));
    KZNoMoreLifeDlg* dialog = open(KZNoMoreLifeDlg::create());
    ASSERT_NE(dialog, nullptr);
    // An empty JSON array is what the handler receives when the player picked nobody.
    dialog->fbSendRequstDidFinish("[]");
    frames(10);
    EXPECT_EQ(top<KZNoMoreLifeDlg>(), dialog);
    // Lets any request that did start reach the server before its absence is checked.
    ASSERT_TRUE(answered());
    EXPECT_TRUE(requestsTo("/friend/asklife/v1.0").empty());
}

TEST_F(KZLivesDialogsTest, TheLobbysFriendsButtonOpensTheListOnceTheyHaveSomethingWaiting) {
    // Marks the player as bound already, so the button stands for the friends' messages and does
    // not start a binding.
    engine::UserDefault::getInstance()->setBoolForKey(SHStoredKeys::kAcquireFbFriendList, true);
    engine::Scene* scene = run(KZLobbyScene::scene());
    KZLobbyScene* lobby = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        lobby = lobby ? lobby : dynamic_cast<KZLobbyScene*>(child);
    }
    ASSERT_NE(lobby, nullptr);
    lobby->clickFacebook(nullptr);
    frames(30);
    EXPECT_EQ(top<KZASLivesDlg>(), nullptr);

    BKDataShare::shareData()->getLifeRequests() = listOf({friendOf(3, "Asa", 0)});
    // The list was filled by hand and not by a poll, so the lobby has to be told by hand as well.
    // Only then does a click open the dialog.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LIFEAS");
    lobby->clickFacebook(nullptr);
    frames(30);
    ASSERT_NE(top<KZASLivesDlg>(), nullptr);
    EXPECT_FALSE(top<KZASLivesDlg>()->getList()->isAcceptMode());
    BKDataShare::shareData()->StopLifeSchedule();
}

}  // namespace
}  // namespace screens
