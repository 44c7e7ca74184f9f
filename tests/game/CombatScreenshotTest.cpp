/*
 * Stages short fights in the real game layer and saves one picture of each as a PNG. Each test
 * writes a level with a single zombie group, steps frames until a walker has passed a chosen x,
 * then taps to fire and steps on to the moment worth drawing. Positions must be read before the
 * tap, because walkers move with each frame. The asserts check that the fight reached that moment;
 * nothing compares the pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/ZombieSprite.h"
#include "Classes/combat/ZombieHitAreas.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moments of a fight drawn by the software renderer on a 960 x 640 window. The pictures land in
// $GRAVELURK_SCREENSHOT_DIR when it is set, else in the test's temporary folder.
class CombatScreenshotTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        target_ = openScreen();
        ASSERT_NE(target_, nullptr);
    }
    // The director outlives the test while target_ owns the renderer, so the pointer is cleared
    // before target_ is destroyed.
    void TearDown() override { engine::Director::getInstance().setRenderer(nullptr); }

    // One zombie group walking the lower road, and a hero who cannot die.
    void playGroup(_ZombieInfo group) {
        // Overrides any speed the caller set, so the aiming leads in the tests can count on one
        // walking pace.
        group.speed = 40;
        writeLevel(1000000, 3000, {group});
        ASSERT_NE(play(5).layer, nullptr);
    }

    // Frames until the first zombie has walked past x; false if it never does.
    const _zombiedata* zombiePast(float x) {
        // Gives up after 3600 frames, one minute of game time, and returns nullptr.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            frames(1, kFrame);
            for (const _zombiedata& zombie : layer_->getLiveZombies()) {
                if (zombie.sprite->isVisible() && zombie.sprite->getPositionX() > x) {
                    return &zombie;
                }
            }
        }
        return nullptr;
    }

    void takeWeapon(int weapon) {
        tapWeaponButton(weapon);
        // A tap that missed the button fails here instead of giving a picture of the wrong weapon.
        ASSERT_EQ(layer_->getCombat()->currentWeapon(), weapon);
    }

    static engine::Point headOf(const _zombiedata& zombie) {
        combat::HitAreas areas;
        combat::ComputeHitAreas(zombie.kind, zombie.sprite->boundingBox(),
                                zombie.sprite->getContentSize(), areas);
        return {areas.head.origin.x + 0.5f * areas.head.size.width,
                areas.head.origin.y + 0.5f * areas.head.size.height};
    }

    // The renderer is attached for a single frame of zero length, so the fight is drawn without
    // advancing and all the other frames run undrawn.
    void shot(const std::string& name) {
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(&target_->getRenderer());
        frames(1, 0.0f);
        director.setRenderer(nullptr);
        const char* dir = std::getenv("GRAVELURK_SCREENSHOT_DIR");
        const std::string path =
            std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name + ".png";
        EXPECT_TRUE(target_->savePNG(path));
        std::cout << "screenshot: " << path << "\n";
    }

    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_F(CombatScreenshotTest, AGrenadeBlastAmongWalkers) {
    _ZombieInfo walkers = gametest::walker(9, 2);
    walkers.hp = 400;
    playGroup(walkers);
    const _zombiedata* zombie = zombiePast(230.0f);
    ASSERT_NE(zombie, nullptr);
    takeWeapon(2);
    // Aims 20 points ahead of the walker, half a second of walking at 40 points a second.
    tap(engine::Point(zombie->sprite->getPositionX() + 20.0f, 60.0f));
    frames(45, kFrame);
    shot("combat_grenade_blast");
}

TEST_F(CombatScreenshotTest, ARocketWithItsFlame) {
    _ZombieInfo walkers = gametest::walker(6, 1);
    walkers.hp = 400;
    playGroup(walkers);
    ASSERT_NE(zombiePast(100.0f), nullptr);
    takeWeapon(3);
    tap(engine::Point(60.0f, 170.0f));
    frames(14, kFrame);
    // After 14 frames, about 0.23 s, the rocket must still be in flight, or the picture would lack
    // it.
    ASSERT_FALSE(layer_->getCombat()->projectiles().empty());
    shot("combat_rocket_trail");
}

TEST_F(CombatScreenshotTest, AHeadShotSpraysFromTheNeck) {
    _ZombieInfo frail = gametest::walker(3, 1);
    frail.hp = 5;
    playGroup(frail);
    const _zombiedata* zombie = zombiePast(240.0f);
    ASSERT_NE(zombie, nullptr);
    const engine::Point head = headOf(*zombie);
    // The bullet takes about a third of a second; the zombie walks 40 points a second.
    tap(engine::Point(head.x + 14.0f, head.y));
    // Stops at the first kill, so the 14 frames before the picture count from the death and not
    // from the tap.
    for (int frame = 0; frame < 60 && layer_->getKilledCount() == 0; ++frame) {
        frames(1, kFrame);
    }
    ASSERT_EQ(layer_->getKilledCount(), 1);
    EXPECT_TRUE(layer_->getLiveZombies().front().headShot);
    frames(14, kFrame);
    shot("combat_neck_spray");
}

TEST_F(CombatScreenshotTest, TheAbbotDies) {
    _ZombieInfo boss = gametest::walker(3, 13);
    boss.hp = 5;
    playGroup(boss);
    const _zombiedata* zombie = zombiePast(200.0f);
    ASSERT_NE(zombie, nullptr);
    const engine::Rect box = zombie->sprite->boundingBox();
    // Aims just below the middle of the body and 15 points ahead: a box at x = 200 and 100 wide
    // gives 200 + 45 + 15 = 260.
    tap(engine::Point(box.origin.x + 0.45f * box.size.width + 15.0f,
                      box.origin.y + 0.45f * box.size.height));
    for (int frame = 0; frame < 60 && layer_->getKilledCount() == 0; ++frame) {
        frames(1, kFrame);
    }
    ASSERT_EQ(layer_->getKilledCount(), 1);
    frames(50, kFrame);
    shot("combat_boss_death");
}

}  // namespace
