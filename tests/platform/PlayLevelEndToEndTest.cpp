#include <gtest/gtest.h>

#include <string>

#include "Classes/DataManage.h"
#include "Classes/GameLayer.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "app/LevelApplication.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "support/store/SHStoredKeys.h"
#include "tests/engine/EngineTeardown.h"
#include "tests/support/TempDirectory.h"
#include "ui/label/QBImageLabelSprite.h"

namespace gravelurk {
namespace {

// The developer's --play with --autoplay as the program runs it, without a window: the bot
// plays 1-1 from a fresh data folder to the win, the panel counts, the saves are on disk, and
// "Next" goes through the lobby below and its weapon screen into 1-2.
class PlayLevelEndToEnd : public ::testing::Test {
protected:
    PlayLevelEndToEnd() {
        engine::Director::resetForTests();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
        files->setWritablePath(data_.path());
        files->setPopupNotify(false);
        engine::UserDefault::destroyInstance();
        BKDataShare::destroyInstance();
        DataManage::shareData()->setIsGotoUpgrade(false);
        engine::Director::getInstance().setFrameSize(engine::Size(960.0f, 640.0f));
    }
    ~PlayLevelEndToEnd() override {
        BKDataShare::destroyInstance();
        engine::dropEngineState();
    }

    // The screen of type T inside one of the dialogs on the running scene.
    template <typename T>
    static T* inDialogs() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        T* found = nullptr;
        for (engine::Node* backdrop : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
            for (engine::Node* dialog : backdrop->getChildren()) {
                if (auto* direct = dynamic_cast<T*>(dialog)) {
                    found = direct;
                }
                for (engine::Node* inside : dialog->getChildren()) {
                    if (auto* wrapped = dynamic_cast<T*>(inside)) {
                        found = wrapped;
                    }
                }
            }
        }
        return found;
    }

    static GameLayer* levelOnStage() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* layer = dynamic_cast<GameLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Frames at 60 a second until the condition holds; false after `limit` frames.
    template <typename Condition>
    static bool runUntil(Condition condition, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            engine::Director::getInstance().mainLoop(1.0f / 60.0f);
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    // What a new process would read from the preferences file.
    static int saved(const char* key) {
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    static void tapMiddleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point at =
            node->convertToWorldSpace(engine::Point(0.5f * size.width, 0.5f * size.height));
        engine::Director& director = engine::Director::getInstance();
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(1));
        touch->setTouchInfo(director.convertToUI(at), at);
        director.getTouchDispatcher().touchesBegan({touch.get()});
        director.getTouchDispatcher().touchesEnded({touch.get()});
    }

    TempDirectory data_;
    engine::LogCapture quiet_;
};

TEST_F(PlayLevelEndToEnd, TheBotWinsTheFirstLevelTheWinIsSavedAndNextOpensTheSecond) {
    LevelApplication game(0, 0, GRAVELURK_RESOURCES_DIR, true);
    ASSERT_TRUE(game.applicationDidFinishLaunching()) << game.refusal();
    ASSERT_TRUE(runUntil([] { return levelOnStage() != nullptr; }, 5));
    GameLayer* level = levelOnStage();
    EXPECT_EQ(saved(SHStoredKeys::kLives), 14);

    // A level lasts a few minutes at most.
    ASSERT_TRUE(runUntil([&] { return !level->isLevelEndPending(); }, 60 * 300));
    ASSERT_NE(level->getBonusCountLabel(), nullptr) << "the level was lost";
    const int gold = level->getGoldEarned();
    ASSERT_GT(gold, 0);
    const std::string total = std::to_string(2 * gold);
    ASSERT_TRUE(runUntil([&] { return level->getTotalCountLabel()->getText() == total; }, 600));
    EXPECT_EQ(level->getGoldCountLabel()->getText(), std::to_string(gold));
    EXPECT_EQ(level->getBonusCountLabel()->getText(), std::to_string(gold));

    EXPECT_EQ(saved(SHStoredKeys::kCoins), 500 + 2 * gold);
    EXPECT_EQ(saved(SHStoredKeys::kStage), 1);
    EXPECT_EQ(saved(SHStoredKeys::kScene), -1);
    EXPECT_EQ(saved(SHStoredKeys::kLives), 15);

    tapMiddleOf(level->getNextItem());
    ASSERT_TRUE(runUntil(
        [&] {
            GameLayer* now = levelOnStage();
            return now && now != level;
        },
        // Back in the lobby the weapon screen opens for the next level; the bot presses Start
        // and the heart flies to it first.
        60 * 3));
    EXPECT_EQ(levelOnStage()->getSceneIndex(), 0);
    EXPECT_EQ(levelOnStage()->getStageIndex(), 1);
    EXPECT_EQ(saved(SHStoredKeys::kLives), 14);
    EXPECT_EQ(saved(SHStoredKeys::kLastScene), 0);
}

// The last life spent on a level that is lost: "Restart" goes back to the lobby and its weapon
// screen, whose Start opens no level but the out-of-lives dialog with the time to the next life.
TEST_F(PlayLevelEndToEnd, RestartWithNoLivesLeftWaitsForTheClock) {
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kLives, 1);
    LevelApplication game(0, 0, GRAVELURK_RESOURCES_DIR);
    ASSERT_TRUE(game.applicationDidFinishLaunching()) << game.refusal();
    ASSERT_TRUE(runUntil([] { return levelOnStage() != nullptr; }, 5));
    GameLayer* level = levelOnStage();
    EXPECT_EQ(saved(SHStoredKeys::kLives), 0);
    level->GameFail();
    ASSERT_TRUE(runUntil([&] { return level->getRestartItem() != nullptr; }, 5));
    runUntil([] { return false; }, 40);

    tapMiddleOf(level->getRestartItem());
    KZWeaponUpgrade* screen = nullptr;
    ASSERT_TRUE(runUntil([&] { return (screen = inDialogs<KZWeaponUpgrade>()) != nullptr; }, 10));
    EXPECT_EQ(levelOnStage(), nullptr);
    tapMiddleOf(screen->getStartItem());
    runUntil([] { return false; }, 150);
    EXPECT_EQ(levelOnStage(), nullptr);
    KZNoMoreLifeDlg* noLives = inDialogs<KZNoMoreLifeDlg>();
    ASSERT_NE(noLives, nullptr);
    EXPECT_TRUE(noLives->getCountdownLabel()->isVisible());
    EXPECT_EQ(saved(SHStoredKeys::kLives), 0);
}

}  // namespace
}  // namespace gravelurk
