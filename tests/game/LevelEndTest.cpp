/*
 * Checks what happens when a level is won, lost, paused or left: the coins, lives and progress
 * stored, the counters and buttons on the panel, and the scene that runs next. Each test opens a
 * level above a plain lobby scene, ends or pauses it by calling the layer or tapping its buttons,
 * then advances the director by hand and reads the results. Results are read from the stored
 * preferences, the shared navigation data, the director and the layer itself. Scene changes show
 * only after a further frame, so the tests run one before they look at the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManage.h"
#include "Classes/EndLevelLayer.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/PlatformNotifications.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/store/SHStoredKeys.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LevelEndTest : public gametest::GameSceneFixture {
protected:
    LevelEndTest() {
        writeLevel(100, 3000, {gametest::walker(3, 1)});
        // The callback captures this, so the destructor has to remove the observer before the
        // fixture goes away.
        engine::NotificationCenter::getInstance().addObserver(this, "NOTIFICATION_SCENE_UNLOCKED",
                                                              [this](engine::Ref*) { ++unlocks_; });
    }
    ~LevelEndTest() override { engine::NotificationCenter::getInstance().removeAllObservers(this); }

    // The level over a scene that stands for the lobby, as the weapon screen opens it.
    void open(int chapter = 0, int level = 0) {
        lobby_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(lobby_);
        ASSERT_NE(play(7, chapter, level).layer, nullptr);
        frames(1, kFrame);
    }

    // The fallback tells a missing key from a stored zero: with -1, a result of -1 means that
    // nothing was written.
    static int stored(const char* key, int fallback = 0) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, fallback);
    }
    // Has to run before open where a level is to start with this progress already in place.
    static void storeProgress(int scene, int stage) {
        engine::UserDefault* preferences = engine::UserDefault::getInstance();
        preferences->setIntegerForKey(SHStoredKeys::kScene, scene);
        preferences->setIntegerForKey(SHStoredKeys::kStage, stage);
        preferences->flush();
    }

    // The texts a counter shows, one per 0.1-second tick, until it shows `last`.
    std::vector<std::string> countTo(QBImageLabelSprite* label, const std::string& last) {
        std::vector<std::string> shown;
        // Gives up after 200 ticks, which is 20 seconds of game time, so a counter that stalls
        // ends the loop with another text at the back. The first text is taken after one tick.
        for (int tick = 0; tick < 200 && (shown.empty() || shown.back() != last); ++tick) {
            ticks(1);
            // Repeated texts are dropped, so the size of the result is the number of changes seen
            // and not the ticks spent.
            if (shown.empty() || shown.back() != label->getText()) {
                shown.push_back(label->getText());
            }
        }
        return shown;
    }

    // The panel's parts are told apart by their depth: the new-chapter banner, for one, is looked
    // for at depth 2.
    int panelChildrenAtDepth(int depth) const {
        int count = 0;
        for (const engine::Node* child : layer_->getPopLayer()->getChildren()) {
            count += child->getZOrder() == depth ? 1 : 0;
        }
        return count;
    }

    // Kept to compare addresses with the running scene, which shows that the level has been left
    // for this very lobby.
    engine::Scene* lobby_ = nullptr;
    int unlocks_ = 0;
};

TEST_F(LevelEndTest, AWinWith37GoldPays74CoinsReturnsTheLifeAndCountsThreeTimes) {
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kLives, 4);
    open();
    layer_->setGoldEarned(37);
    // Marks the whole schedule as killed, so the win can be declared without playing the level.
    layer_->setKilledCount(layer_->getSchedule().totalZombies);
    layer_->GameSuccess();

    // The 37 gold earned and an equal bonus of 37 make 74, added to the 500 coins the player
    // starts with.
    EXPECT_EQ(stored(SHStoredKeys::kCoins), 500 + 74);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 5);
    EXPECT_EQ(stored(SHStoredKeys::kStage), 1);
    EXPECT_EQ(layer_->getRewardGold(), 74);
    ASSERT_NE(layer_->getBonusCountLabel(), nullptr);

    const std::vector<std::string> gold = countTo(layer_->getGoldCountLabel(), "37");
    // More than two texts means the counter passed through at least one value between "0" and "37"
    // and did not jump.
    EXPECT_GT(gold.size(), 2u);
    EXPECT_EQ(gold.front(), "0");
    EXPECT_EQ(countTo(layer_->getBonusCountLabel(), "37").back(), "37");
    EXPECT_EQ(countTo(layer_->getTotalCountLabel(), "74").back(), "74");
    // Counting has stopped on the totals.
    ticks(20);
    EXPECT_EQ(layer_->getGoldCountLabel()->getText(), "37");
    EXPECT_EQ(layer_->getTotalCountLabel()->getText(), "74");

    // The level ends once: neither a second win nor a late loss pays again.
    layer_->GameSuccess();
    layer_->GameFail();
    // A second win payout would leave 648 coins, a late loss 611, and both together 685.
    EXPECT_EQ(stored(SHStoredKeys::kCoins), 574);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 5);
    EXPECT_EQ(stored(SHStoredKeys::kStage), 1);
}

TEST_F(LevelEndTest, ALossWith37GoldPays37CoinsAndKeepsLivesAndProgress) {
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kLives, 4);
    open();
    layer_->setGoldEarned(37);
    layer_->GameFail();

    EXPECT_EQ(stored(SHStoredKeys::kCoins), 537);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 4);
    // The fallback of -1 coming back shows that a loss writes no progress at all, not even a zero.
    EXPECT_EQ(stored(SHStoredKeys::kStage, -1), -1);
    // A loss pays no bonus, so the panel has no bonus counter and the total equals the gold.
    EXPECT_EQ(layer_->getBonusCountLabel(), nullptr);
    EXPECT_EQ(layer_->getNextItem(), nullptr);
    EXPECT_NE(layer_->getRestartItem(), nullptr);
    EXPECT_EQ(countTo(layer_->getGoldCountLabel(), "37").back(), "37");
    EXPECT_EQ(countTo(layer_->getTotalCountLabel(), "37").back(), "37");
    layer_->GameSuccess();
    EXPECT_EQ(stored(SHStoredKeys::kCoins), 537);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 4);
}

TEST_F(LevelEndTest, AZeroTargetShowsZeroAndHandsOverOnItsFirstTick) {
    open();
    layer_->GameFail();
    ticks(1);
    EXPECT_EQ(layer_->getGoldCountLabel()->getText(), "0");
    // The gold counter starts on its target and finishes in the first tick. With no bonus counter
    // on a loss, the total is the next to run, so two ticks are enough.
    ticks(1);
    EXPECT_EQ(layer_->getTotalCountLabel()->getText(), "0");
}

// One win and its outcome. The name becomes part of the test's name, so it may hold only letters
// and digits.
struct ProgressCase {
    const char* name;
    int chapter, level;  // the level won, 0-based
    int storedScene, storedStage;
    int expectScene, expectStage;  // stored afterwards
    bool unlocked;                 // NOTIFICATION_SCENE_UNLOCKED posted
    bool banner;                   // the new-chapter banner shown
    bool completed;                // only "Next", to the closing scene
};

class LevelEndProgressTest : public LevelEndTest,
                             public ::testing::WithParamInterface<ProgressCase> {};

// Progress is the chapter and level reached, compared as a pair. Winning chapter 0, level 9 leads
// to 1/0: over a stored 0/9 that is new, so it is stored and the unlock is posted. Over a stored
// 1/4 it lies behind, so 1/4 stays and nothing is posted, yet the banner still appears because it
// depends on the level won. After the last level, 4/9, there is nothing further to store.
TEST_P(LevelEndProgressTest, AWinStoresOnlyProgressBeyondWhatWasStored) {
    const ProgressCase& c = GetParam();
    storeProgress(c.storedScene, c.storedStage);
    open(c.chapter, c.level);
    layer_->GameSuccess();
    EXPECT_EQ(stored(SHStoredKeys::kScene), c.expectScene);
    EXPECT_EQ(stored(SHStoredKeys::kStage), c.expectStage);
    EXPECT_EQ(unlocks_, c.unlocked ? 1 : 0);
    EXPECT_EQ(panelChildrenAtDepth(2), c.banner ? 1 : 0);
    EXPECT_EQ(layer_->isGameCompleted(), c.completed);
    EXPECT_EQ(layer_->getRestartItem() == nullptr, c.completed);
    EXPECT_NE(layer_->getNextItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LevelEndProgressTest,
    ::testing::Values(ProgressCase{"FirstWinOfALevel", 0, 0, 0, 0, 0, 1, false, false, false},
                      ProgressCase{"FirstWinOfAChapterEnd", 0, 9, 0, 9, 1, 0, true, true, false},
                      ProgressCase{"ChapterEndWonAgain", 0, 9, 1, 4, 1, 4, false, true, false},
                      ProgressCase{"ReplayOfAnEarlierLevel", 0, 2, 1, 4, 1, 4, false, false, false},
                      ProgressCase{"LastLevelOfTheGame", 4, 9, 4, 9, 4, 9, false, false, true}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST_F(LevelEndTest, NextOpensTheFollowingLevelThroughTheLobby) {
    open(0, 9);
    layer_->GameSuccess();
    frames(60, kFrame);
    tapNode(layer_->getNextItem());
    DataManage* navigation = DataManage::shareData();
    // Level 9 is the last of its chapter, so the following level is the first of chapter 1.
    EXPECT_EQ(navigation->chapterIndex, 1);
    EXPECT_EQ(navigation->levelIndex, 0);
    EXPECT_TRUE(navigation->getIsGotoUpgrade());
    // The scene is swapped at the next frame, not during the tap.
    frames(1, kFrame);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_);
}

TEST_F(LevelEndTest, NextAfterTheLastLevelShowsTheClosingSceneAndATapEndsIt) {
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kLastScene, 3);
    open(4, 9);
    layer_->GameSuccess();
    frames(60, kFrame);
    tapNode(layer_->getNextItem());
    // The level's scene is on its way out, so the pointer is cleared before the frames that
    // replace it.
    layer_ = nullptr;
    frames(60, kFrame);
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* closing = director.getRunningScene();
    ASSERT_NE(closing, lobby_);
    EndLevelLayer* ending = nullptr;
    for (engine::Node* child : closing->getChildren()) {
        // Keeps the first match; the cast gives null for children of other types.
        ending = ending ? ending : dynamic_cast<EndLevelLayer*>(child);
    }
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(engine::AudioEngine::getInstance().journal().back().file, "GameBGMusic_2.mp3");

    // The tap helper takes points of the level's layer, which is gone by now, so the touch is
    // built by hand at the middle of the 480 × 320 design area.
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(1));
    touch->setTouchInfo(director.convertToUI({240.0f, 160.0f}), {240.0f, 160.0f});
    director.getTouchDispatcher().touchesBegan({touch.get()});
    director.getTouchDispatcher().touchesEnded({touch.get()});
    frames(1, kFrame);
    EXPECT_EQ(director.getRunningScene(), lobby_);
    // The stored 3 must have been overwritten with 0; a removed key would give -1.
    EXPECT_EQ(stored(SHStoredKeys::kLastScene, -1), 0);
    EXPECT_FALSE(DataManage::shareData()->getIsGotoUpgrade());
}

TEST_F(LevelEndTest, PauseFreezesTheTimerAndEveryActionUntilResumeHasLetThePanelGo) {
    open();
    tickTo(kPhaseWave1, 3);
    engine::Director& director = engine::Director::getInstance();
    tapNode(layer_->getPauseButton());
    EXPECT_TRUE(DataManage::shareData()->isPaused);
    ASSERT_NE(layer_->getPopLayer(), nullptr);
    // The button stays disabled during the slide, so the game cannot be resumed before the
    // director has stopped.
    EXPECT_FALSE(layer_->getResumeItem()->isEnabled());
    // The panel slides in with the scene still running, then the scene stops.
    frames(41, kFrame);
    EXPECT_FALSE(director.isPaused());
    // Frame 41 ends at about 0.68 s and frame 43 at about 0.72 s, so the stop has to fall between
    // the two.
    frames(2, kFrame);
    ASSERT_TRUE(director.isPaused());
    EXPECT_TRUE(layer_->getResumeItem()->isEnabled());

    const int tick = layer_->getLevelTimer().tickCount();
    const engine::Point walker = layer_->getLiveZombies().front().sprite->getPosition();
    // Two seconds of frames: a running level timer would have moved on by about 20 ticks.
    frames(120, kFrame);
    EXPECT_EQ(layer_->getLevelTimer().tickCount(), tick);
    EXPECT_EQ(layer_->getLiveZombies().front().sprite->getPosition(), walker);
    // A touch beside the panel's buttons does not reach the field.
    tap({100.0f, 100.0f});
    // Weapon 1 not cooling is the sign that the touch did not set off an attack.
    EXPECT_FALSE(layer_->getCombat()->isCooling(1));

    tapNode(layer_->getResumeItem());
    EXPECT_FALSE(director.isPaused());
    EXPECT_FALSE(DataManage::shareData()->isPaused);
    // The pause button stays off until the panel has left, so a second panel cannot be opened over
    // the first.
    EXPECT_FALSE(layer_->getPauseButton()->isEnabled());
    frames(37, kFrame);
    EXPECT_EQ(layer_->getPopLayer(), nullptr);
    EXPECT_TRUE(layer_->getPauseButton()->isEnabled());
    EXPECT_GT(layer_->getLevelTimer().tickCount(), tick);
    EXPECT_NE(layer_->getLiveZombies().front().sprite->getPosition(), walker);
}

// A window made wider while the level is paused: the panel's dimming and the touches it holds
// back cover the new window, strips at its sides included.
TEST_F(LevelEndTest, ThePausePanelFollowsTheWindowWhenItChangesSize) {
    open();
    tickTo(kPhaseWave1, 3);
    tapNode(layer_->getPauseButton());
    frames(45, kFrame);
    ASSERT_TRUE(engine::Director::getInstance().isPaused());

    setWindow(engine::Size(640.0f, 320.0f));
    // The director is paused here, so the panel has to learn of the new size from this event and
    // not from an action or timer.
    engine::NotificationCenter::getInstance().postNotification(engine::kEventWindowResized);
    const engine::Node* dim = nullptr;
    for (const engine::Node* child : layer_->getPopLayer()->getChildren()) {
        // Picks the dimming by its depth of 0. Its two opposite corners are then compared with the
        // window in world coordinates.
        dim = child->getZOrder() == 0 ? child : dim;
    }
    ASSERT_NE(dim, nullptr);
    const engine::Point from = dim->convertToWorldSpace(engine::Point());
    const engine::Point to = dim->convertToWorldSpace(
        engine::Point(dim->getContentSize().width, dim->getContentSize().height));
    EXPECT_NEAR(from.x, 0.0f, 1e-3f);
    EXPECT_NEAR(to.x, 640.0f, 1e-3f);
    EXPECT_NEAR(to.y, 320.0f, 1e-3f);
    // A tap in the new strip at the left is the panel's, not the field's.
    tap(layer_->convertToNodeSpace(engine::Point(20.0f, 100.0f)));
    EXPECT_FALSE(layer_->getCombat()->isCooling(1));
}

// The window widened under a screen laid out for the old shape: the screen is shown as it was
// laid out, but a level opened from it fills the new window, and leaving the level shows the
// screen in its own shape again.
TEST_F(LevelEndTest, ALevelOpenedAfterTheWindowChangedShapeFillsTheNewWindow) {
    engine::Director& director = engine::Director::getInstance();
    setWindow(engine::Size(480.0f, 320.0f));
    lobby_ = engine::Scene::create();
    director.runWithScene(lobby_);
    frames(1, kFrame);
    setWindow(engine::Size(640.0f, 320.0f));
    // The running screen keeps the size it was laid out for; the new shape applies to the scene
    // opened next.
    EXPECT_EQ(director.getWinSize(), engine::Size(480.0f, 320.0f));

    ASSERT_NE(play().layer, nullptr);
    frames(1, kFrame);
    EXPECT_EQ(director.getWinSize(), engine::Size(640.0f, 320.0f));
    // The level's 480-point field is centred in the 640 points of the window.
    EXPECT_NEAR(layer_->convertToWorldSpace(engine::Point()).x, 80.0f, 1e-3f);

    director.popScene();
    frames(1, kFrame);
    EXPECT_EQ(director.getRunningScene(), lobby_);
    EXPECT_EQ(director.getWinSize(), engine::Size(480.0f, 320.0f));
}

TEST_F(LevelEndTest, RestartFromThePausePanelReopensTheSameLevelThroughTheLobby) {
    open(0, 0);
    tickTo(kPhaseWave1, 3);
    tapNode(layer_->getPauseButton());
    // Longer than the slide-in, so the director has stopped and the restart has to set it going
    // again.
    frames(50, kFrame);
    ASSERT_TRUE(engine::Director::getInstance().isPaused());
    tapNode(layer_->getRestartItem());
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
    DataManage* navigation = DataManage::shareData();
    // Restart passes through the same navigation data as Next, but with the chapter and level left
    // as they were.
    EXPECT_TRUE(navigation->getIsGotoUpgrade());
    EXPECT_EQ(navigation->chapterIndex, 0);
    EXPECT_EQ(navigation->levelIndex, 0);
    // A second tap while the scene is leaving does not pop the lobby too.
    tapNode(layer_->getRestartItem());
    frames(2, kFrame);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), lobby_);
    // Only the lobby is left on the stack, so the level was popped exactly once.
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
}

}  // namespace
