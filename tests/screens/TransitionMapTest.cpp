// The scene and dialog transitions of the whole game, row by row, driven as a player drives
// them: the application starts, the loading scene logs in to a server on loopback (or finds
// none), the lobby, level select, the weapon screen, a level, and every way out of it.
#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/DataManage.h"
#include "Classes/EndLevelLayer.h"
#include "Classes/GameLayer.h"
#include "Classes/UI/KZLoadingScene.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZSelectLevelLayer.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "bridge/desktop/DDProgramLauncher.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/server/LoopbackHttpServer.h"
#include "ui/dialog/KZDialog.h"
#include "ui/scroll/SHScrollPage.h"

namespace screens {
namespace {

// Starts nothing: it keeps the last argument of a command line, which is where the tests look for
// the address to open, and reports success. The list belongs to the test and is held by reference,
// so it has to outlive the backend that owns this launcher.
class Launches : public DDProgramLauncher {
public:
    explicit Launches(std::vector<std::string>& opened) : opened_(opened) {}
    bool launch(const std::vector<std::string>& arguments) override {
        opened_.push_back(arguments.back());
        return true;
    }
    bool isAvailable(const std::string& /*program*/) const override { return true; }

private:
    std::vector<std::string>& opened_;
};

// Level i's button in level select's grid.
engine::Node* levelButton(KZSelectLevelLayer* select, int level) {
    // The level counts from 0 within the first page, and a cell's button is its first child. The
    // page and the cell must exist, since no index is checked here.
    engine::Node* page = select->getScrollPage()->getPagesArray().front().get();
    return page->getChildren()[static_cast<std::size_t>(level)]->getChildren().front();
}

// The first direct child of the running scene that is a T. Dialog contents lie deeper and are
// found with top<T>() instead. A scene that is set but not yet running gives null, so a wait on
// this ends when the new screen is live, not merely chosen.
template <typename T>
T* onStage() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || !scene->isRunning()) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

class TransitionMapTest : public ScreensTest {
protected:
    void SetUp() override {
        DDDesktopBackend::Settings platform;
        platform.launcher = std::make_unique<Launches>(opened_);
        auto backend = std::make_unique<DDDesktopBackend>(std::move(platform));
        // The bridge takes ownership in the next step, so a plain pointer is kept for asking about
        // notifications. It is good until TearDown sets the backend to null.
        backend_ = backend.get();
        DDBridge::setBackend(std::move(backend));
    }
    void TearDown() override {
        // The application goes while the backend is still set, so whatever its destructor may ask
        // of the bridge still finds one.
        app_.reset();
        DDBridge::setBackend(nullptr);
    }
    // The server's login answer: a player, and the update offer the test asks for.
    void serveLogins(bool update, bool forced) {
        // The handler gives the same login answer to whatever request comes in. It copies the two
        // flags because it runs long after this function has returned.
        server_ = std::make_unique<LoopbackHttpServer>(
            [update, forced](const LoopbackHttpServer::Request&) {
                Json::Value root;
                root["RESULT"]["STATUS"] = 1;
                root["SESSION_ID"] = "s-1";
                root["USER_GAMEINFO"]["UID"] = 31;
                root["SYS_APP_VERSION_INFO"]["NEED_UP"] = update;
                root["SYS_APP_VERSION_INFO"]["FUP"] = forced;
                root["SYS_APP_VERSION_INFO"]["DL_URL"] = "https://example.org/get";
                return LoopbackHttpServer::Response{200, "application/json",
                                                    CJsonSerializer::compactText(root)};
            });
        // Must come before launch(), because the loading scene logs in to this address. A second
        // call replaces the server, so the address is set again with it.
        BKNetWrapper::setBaseURL(server_->baseURL());
    }
    // Finished launching as the run loop calls it, on a 16:9 window.
    void launch() {
        window(1280.0f, 720.0f);
        app_ = std::make_unique<AppDelegate>(std::string());
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        frames(1);
    }
    // True once the lobby runs; false if the fixture's deadline passes first.
    bool reachesLobby() {
        return waitFor([] { return onStage<KZLobbyScene>() != nullptr; });
    }
    // The lobby's chapter, then the level in level select, then Start on the weapon screen.
    GameLayer* playFromLobby(int chapter, int level) {
        // A null return means that a screen on the way was missing, so a caller's ASSERT_NE covers
        // the whole path. Chapter and level count from 0.
        KZLobbyScene* lobby = onStage<KZLobbyScene>();
        if (!lobby) {
            return nullptr;
        }
        lobby->getScrollPage();
        tapNode(lobby->getChapterButtons()[static_cast<std::size_t>(chapter)]);
        // Half a second at 60 frames a second, for the dialog to open before it is looked up and
        // tapped.
        frames(30);
        auto* select = top<KZSelectLevelLayer>();
        if (!select) {
            return nullptr;
        }
        tapNode(levelButton(select, level));
        frames(30);
        return startFromWeaponScreen();
    }
    // Taps Start if the weapon screen is the top dialog, and gives null without a tap if it is
    // not. The test of the ways out uses that null as proof that no weapon screen is up.
    GameLayer* startFromWeaponScreen() {
        auto* screen = top<KZWeaponUpgrade>();
        if (!screen) {
            return nullptr;
        }
        tapNode(screen->getStartItem());
        // 120 frames for the level to replace the lobby. If it has not by then, onStage gives
        // null.
        seconds(2.0f);
        return onStage<GameLayer>();
    }

    // Declared before the application and the server, so it is destroyed after them.
    std::vector<std::string> opened_;
    DDDesktopBackend* backend_ = nullptr;
    std::unique_ptr<LoopbackHttpServer> server_;
    std::unique_ptr<AppDelegate> app_;
};

TEST_F(TransitionMapTest, StartLoadsLogsInAndLandsInTheLobby) {
    serveLogins(false, false);
    launch();
    EXPECT_NE(onStage<KZLoadingScene>(), nullptr);
    // A first start: both sounds on and written so.
    EXPECT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kSettingMusic));
    // The come-back reminder is already pending after launch and one frame, before the login has
    // brought the lobby.
    EXPECT_TRUE(backend_->notifications().isPending(AppDelegate::kComeBackNotificationId));
    ASSERT_TRUE(reachesLobby());
    EXPECT_EQ(onStage<KZLoadingScene>(), nullptr);
    // Exactly one request: a repeated login or another call made on the way to the lobby would
    // fail here.
    EXPECT_EQ(server_->requests().size(), 1u);
    EXPECT_TRUE(server_->requests()[0].target.ends_with("/user/login/v1.0"));
}

// serveLogins is not called, so no loopback server answers the login. The failed login must not
// hold the player on the loading scene, nor keep the first level from starting.
TEST_F(TransitionMapTest, WithNoServerTheGameStillReachesTheLobbyAndALevel) {
    launch();
    ASSERT_TRUE(reachesLobby());
    GameLayer* level = playFromLobby(0, 0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getStageIndex(), 0);
}

TEST_F(TransitionMapTest, AnOptionalUpdateLeadsToTheLobbyEitherWay) {
    // Cancel first, then OK, with a complete start of the application in both rounds.
    for (const int button : {KZDialog::kClickedCancel, KZDialog::kClickedOK}) {
        serveLogins(true, false);
        // A new process each time: the login kept from the last round is gone.
        BKDataShare::destroyInstance();
        // The set clock went with the destroyed singleton, so the new one needs its own before
        // launch.
        BKDataShare::shareData()->setClock(std::make_shared<SetClock>());
        // Emptied so that the count below covers this round alone: one address opened after OK,
        // none after Cancel.
        opened_.clear();
        launch();
        ASSERT_TRUE(waitFor([this] { return top<KZDialog>() != nullptr; }));
        auto* alert = top<KZDialog>();
        ASSERT_NE(alert, nullptr);
        if (button == KZDialog::kClickedOK) {
            alert->clickOK(nullptr);
        } else {
            alert->clickCancel(nullptr);
        }
        frames(2);
        EXPECT_NE(onStage<KZLobbyScene>(), nullptr) << button;
        EXPECT_EQ(opened_.size(), button == KZDialog::kClickedOK ? 1u : 0u);
        // The application is destroyed before the director is reset, and the next round starts on
        // a fresh director. After the last round TearDown finds no application left to destroy.
        app_.reset();
        engine::Director::resetForTests();
    }
}

TEST_F(TransitionMapTest, AMandatoryUpdateNeverLetsThePlayerPast) {
    serveLogins(true, true);
    launch();
    ASSERT_TRUE(waitFor([this] { return top<KZDialog>() != nullptr; }));
    for (int i = 0; i < 3; ++i) {
        // Looked up anew in each round: the click may close the alert, and one must be on top
        // again within the five frames that follow it.
        auto* alert = top<KZDialog>();
        ASSERT_NE(alert, nullptr);
        alert->clickOK(nullptr);
        frames(5);
        EXPECT_NE(onStage<KZLoadingScene>(), nullptr);
    }
    // One opened address for each of the three clicks, the same DL_URL that the server sent.
    EXPECT_EQ(opened_, (std::vector<std::string>(3, "https://example.org/get")));
}

// The three ways out run one after another in a single game, so the dialogs and progress left by
// one are where the next begins.
TEST_F(TransitionMapTest, EveryWayOutOfALevelLeadsBackToTheLobby) {
    serveLogins(false, false);
    launch();
    ASSERT_TRUE(reachesLobby());
    GameLayer* level = playFromLobby(0, 0);
    ASSERT_NE(level, nullptr);

    // Menu: the lobby, with level select still open and no weapon screen.
    level->GameFail();
    frames(2);
    level->GoToMenu();
    frames(3);
    ASSERT_NE(onStage<KZLobbyScene>(), nullptr);
    EXPECT_NE(top<KZSelectLevelLayer>(), nullptr) << "level select stayed under the level";
    EXPECT_FALSE(DataManage::shareData()->getIsGotoUpgrade());

    // Restart: the weapon screen of the same level at once.
    level = startFromWeaponScreen();
    // Level select is the top dialog at this point, so the helper returns before tapping anything.
    EXPECT_EQ(level, nullptr) << "no weapon screen is up";
    // Opens chapter 0, stage 3 directly. Restart must come back to stage 3 and the win must lead
    // to stage 4, so neither can be mistaken for a default of 0.
    KZWeaponUpgrade::showInDialog(0, 3);
    frames(30);
    level = startFromWeaponScreen();
    ASSERT_NE(level, nullptr);
    level->GameFail();
    frames(2);
    level->ReStartGame();
    frames(3);
    auto* again = top<KZWeaponUpgrade>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSceneIndex(), 0u);
    EXPECT_EQ(again->getStageIndex(), 3u);

    // Next level: a win, then the weapon screen of the level after it.
    level = startFromWeaponScreen();
    ASSERT_NE(level, nullptr);
    level->GameSuccess();
    frames(2);
    level->NextLevel();
    frames(3);
    auto* next = top<KZWeaponUpgrade>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getSceneIndex(), 0u);
    EXPECT_EQ(next->getStageIndex(), 4u);
    // The win also moved the stored progress. A missing key would read as 0, so 4 has really been
    // written.
    EXPECT_EQ(stored(SHStoredKeys::kStage), 4);
}

TEST_F(TransitionMapTest, TheLastLevelEndsInTheClosingSceneAndATouchReturns) {
    // Stored before launch, so the application starts with progress at the last stage of the last
    // chapter.
    store(SHStoredKeys::kScene, 4);
    store(SHStoredKeys::kStage, 9);
    serveLogins(false, false);
    launch();
    ASSERT_TRUE(reachesLobby());
    KZWeaponUpgrade::showInDialog(4, 9);
    frames(30);
    GameLayer* level = startFromWeaponScreen();
    ASSERT_NE(level, nullptr);
    level->GameSuccess();
    frames(2);
    level->NextLevel();
    // The closing scene is waited for by condition, not by a number of frames. The 30 frames after
    // it let it settle before the touch.
    ASSERT_TRUE(waitFor([] { return onStage<EndLevelLayer>() != nullptr; }));
    frames(30);
    tap({100.0f, 100.0f});
    frames(3);
    EXPECT_NE(onStage<KZLobbyScene>(), nullptr);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(stored(SHStoredKeys::kLastScene, -1), 0);
}

}  // namespace
}  // namespace screens
