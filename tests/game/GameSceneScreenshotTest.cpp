/*
 * Brings the game to chosen moments and saves a picture of each, once per window size. SetUp
 * creates an off-screen target and fits the design area to it; a test then plays a seeded level,
 * ticks to its moment without a renderer, and calls shot, which attaches the renderer, draws one
 * frame and writes a PNG. The pictures are not compared with references: the tests assert the game
 * state and, for some, that the middle pixel is not black. That pixel check reads the target, so
 * it must follow shot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/DrawLines.h"
#include "Classes/EndLevelLayer.h"
#include "Classes/GameLayer.h"
#include "Classes/KZTypeWeapon.h"
#include "Classes/LevelPhase.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/ui/MenuItemSprite.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

// The game scene drawn by the software renderer into a window of the given pixels, the design
// area fitted as the desktop program fits it. The pictures land in $GRAVELURK_SCREENSHOT_DIR
// when it is set, else in the test's temporary folder.
class GameSceneScreenshotTest : public gametest::GameSceneFixture,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const auto [width, height] = GetParam();
        target_ = engine::SdlOffscreenTarget::create(width, height);
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null target.
        ASSERT_NE(target_, nullptr);
        // The game's own weapon table, whose pictures the art provides.
        std::filesystem::remove(folder() + "/weapon_rating.plist");
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        // The width follows the window's shape at a fixed height of 320: 1136 by 640 gives 568,
        // and 1024 by 768 gives about 426.7. Both axes then share one scale and nothing is
        // cropped.
        director.setDesignResolutionSize(
            320.0f * static_cast<float>(width) / static_cast<float>(height), 320.0f,
            engine::ResolutionPolicy::NoBorder);
    }
    // The renderer belongs to target_, which is destroyed before the base fixture tears the engine
    // down. The director has to let go of it first.
    void TearDown() override { engine::Director::getInstance().setRenderer(nullptr); }

    // Builds eight groups of six walkers and one group of three bosses, 51 zombies in all. The
    // total must stay a multiple of three, or the level is refused.
    void writeMixedLevel() {
        std::vector<_ZombieInfo> groups;
        int hp = 100;
        for (const auto& [kind, road] :
             {std::pair{1, 1}, {2, 2}, {3, 1}, {5, 2}, {7, 1}, {9, 2}, {14, 1}, {16, 2}}) {
            _ZombieInfo row = gametest::walker(6, kind);
            row.road_index = road;
            // Each group gets its own hp, from 100 to 107, so its zombies can be told apart.
            row.hp = hp++;
            row.speed = 40;
            groups.push_back(row);
        }
        _ZombieInfo boss = gametest::walker(3, 13);
        boss.speed = 25;
        groups.push_back(boss);
        writeLevel(300, 30000, groups);
    }

    // Draws one frame of no time, the only one drawn: ticking without a renderer keeps the
    // software renderer out of the many frames before it.
    std::string shot(const std::string& name) {
        engine::Director& director = engine::Director::getInstance();
        // The renderer stays attached after the shot, so any further frames in the same test would
        // be drawn too.
        director.setRenderer(&target_->getRenderer());
        frames(1, 0.0f);
        const char* dir = std::getenv("GRAVELURK_SCREENSHOT_DIR");
        const auto [width, height] = GetParam();
        // The temporary string from TempDir() lives until the end of this statement, so dir's
        // fallback pointer stays valid while the path is put together. A result ends like
        // "level_pause_1136x640.png".
        const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" +
                                 name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                                 ".png";
        EXPECT_TRUE(target_->savePNG(path));
        std::cout << "screenshot: " << path << "\n";
        return path;
    }

    // With the art built, the middle of the field shows the background, not the clear colour.
    void expectFieldDrawn() {
        // Without the built art there is no background to find, so the check passes without
        // looking.
        if (!engine::FileUtils::getInstance()->isFileExist("changjing_0.jpg")) {
            return;
        }
        const engine::Color4B middle =
            target_->readPixel(target_->getWidth() / 2, target_->getHeight() / 2);
        EXPECT_TRUE(middle.r != 0 || middle.g != 0 || middle.b != 0);
    }

    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_P(GameSceneScreenshotTest, TheLevelAtTick60) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    // The intro takes 50 ticks, so tick 10 of the first wave is tick 60 of the level.
    tickTo(kPhaseWave1, 10);
    shot("level_tick60");
    expectFieldDrawn();
}

TEST_P(GameSceneScreenshotTest, WaveOneWithSeveralKindsOnBothRoads) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    tickTo(kPhaseWave1, 80);
    // Sets keep distinct values only, so their sizes count kinds and roads rather than zombies.
    // The fixed seed makes the mix repeatable.
    std::set<int> kinds;
    std::set<int> roads;
    for (const _zombiedata& zombie : layer_->getLiveZombies()) {
        kinds.insert(zombie.kind);
        roads.insert(zombie.roadIndex);
    }
    EXPECT_GE(kinds.size(), 4u);
    EXPECT_EQ(roads.size(), 2u);
    shot("level_wave1");
    expectFieldDrawn();
}

TEST_P(GameSceneScreenshotTest, TheWinPanelWhileItCounts) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    tickTo(kPhaseWave1, 10);
    // Gold and kills are set directly, so the panel has a known total to count towards without any
    // shooting.
    layer_->setGoldEarned(837);
    layer_->setKilledCount(layer_->getSchedule().totalZombies);
    layer_->GameSuccess();
    // 36 frames at 60 per second and 4 ticks make one second, which must leave the count short of
    // its end. The assertion stops the test if the panel is no longer counting.
    frames(36, 1.0f / 60.0f);
    ticks(4);
    ASSERT_NE(layer_->getGoldCountLabel()->getText(), "837");
    shot("level_win_counting");
    expectFieldDrawn();
}

TEST_P(GameSceneScreenshotTest, TheFailPanelOnceCounted) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    tickTo(kPhaseWave1, 10);
    layer_->setGoldEarned(37);
    layer_->GameFail();
    // One second of short frames and one second of ticks let the smaller sum, 37, be counted out
    // in full.
    frames(60, 1.0f / 60.0f);
    ticks(10);
    EXPECT_EQ(layer_->getTotalCountLabel()->getText(), "37");
    shot("level_fail");
}

TEST_P(GameSceneScreenshotTest, ThePausePanel) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    tickTo(kPhaseWave1, 80);
    tapNode(layer_->getPauseButton());
    // About 0.83 s of frames pass before the director is expected to be paused; the shot then
    // shows the panel at rest.
    frames(50, 1.0f / 60.0f);
    ASSERT_TRUE(engine::Director::getInstance().isPaused());
    shot("level_pause");
}

TEST_P(GameSceneScreenshotTest, AKnifeSwipe) {
    writeMixedLevel();
    ASSERT_NE(play(21).layer, nullptr);
    tickTo(kPhaseWave1, 80);
    tapWeaponButton(KZTypeWeaponKnife);
    // A curved stroke down and to the left, still under the finger.
    std::vector<engine::Point> stroke;
    // t runs from 0 to 1, taking the stroke from (420, 230) to (340, 150). The term 30t(1 - t) is
    // zero at both ends and lifts the middle by up to about 7.5 points, which bends the line.
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) / 15.0f;
        stroke.emplace_back(420.0f - 80.0f * t, 230.0f - 80.0f * t + 30.0f * t * (1.0f - t));
    }
    // The finger is not lifted, so the trail is still there to be drawn.
    swipe(stroke, false);
    ASSERT_GE(layer_->getKnifeTrail()->getPointCount(), 12);
    shot("level_knife_swipe");
}

TEST_P(GameSceneScreenshotTest, TheClosingScene) {
    // No level is played here, so layer_ stays null and the layer helpers cannot be used.
    engine::Director::getInstance().runWithScene(EndLevelLayer::scene());
    shot("closing_scene");
    expectFieldDrawn();
}

INSTANTIATE_TEST_SUITE_P(Windows, GameSceneScreenshotTest,
                         ::testing::Values(std::pair{1136, 640}, std::pair{1024, 768}),
                         [](const auto& info) {
                             // Names each instance by its window, such as "1136x640", in place of
                             // a bare index. Test names allow no punctuation, hence the plain "x".
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
