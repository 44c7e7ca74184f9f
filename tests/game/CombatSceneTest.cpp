#include <gtest/gtest.h>

#include <string>

#include "Classes/AutoplayBot.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/ZombieSprite.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kHitTestsKey = "GameCombat::CollisionFrame";

class CombatSceneTest : public gametest::GameSceneFixture {
protected:
    GameCombat& combat() { return *layer_->getCombat(); }

    // Frames of 1/60 s until the condition holds; false after `seconds`.
    template <typename Condition>
    bool runUntil(Condition condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            frames(1, kFrame);
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    bool anyZombieArrived() const {
        for (const _zombiedata& zombie : layer_->getLiveZombies()) {
            if (zombie.sprite->isVisible() &&
                zombie.sprite->getPositionX() >= zombie.endPoint.x - 1.0f) {
                return true;
            }
        }
        return false;
    }

    int zombieSpritesOnLayer() const {
        int count = 0;
        for (const engine::Node* child : layer_->getChildren()) {
            count += dynamic_cast<const ZombieSprite*>(child) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CombatSceneTest, ZombiesAtTheBarricadeKillTheHeroAndPlayStopsOneSecondLater) {
    _ZombieInfo biter = gametest::walker(3, 1);
    biter.speed = 300;
    biter.damage = 10;
    writeLevel(20, 3000, {biter});
    ASSERT_NE(play().layer, nullptr);

    ASSERT_TRUE(runUntil([&] { return !combat().lossReport().empty(); }, 30.0f));
    EXPECT_EQ(combat().lossReport(), "lost in wave 1: the hero was killed by a zombie of kind 1");
    EXPECT_EQ(layer_->getHeroHp(), 0);
    EXPECT_FALSE(layer_->isTouchEnabled());
    EXPECT_NE(layer_->getLevelTimer().phase(), kPhaseStopped);

    // The banner drops for a second, then play stops with the hero gone.
    frames(57, kFrame);
    EXPECT_NE(layer_->getLevelTimer().phase(), kPhaseStopped);
    frames(6, kFrame);
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseStopped);
    EXPECT_FALSE(layer_->getHeroSprite()->isVisible());
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner) > 0, true);
}

// The lost ending of the last wave clears the records of zombies that are still attacking:
// their next cycle finds no record, stops without touching the hero, and their sprites leave
// with the rest when play stops.
TEST_F(CombatSceneTest, ZombiesWhoseRecordsTheLostEndingClearedStopAndLeave) {
    _ZombieInfo biter = gametest::walker(9, 1);
    biter.damage = 5;
    biter.frequency = 300;
    writeLevel(10, 3000, {biter});
    ASSERT_NE(play(3).layer, nullptr);
    {
        AutoplayBot bot(*layer_);
        bot.start();
        ASSERT_TRUE(
            runUntil([&] { return layer_->getLevelTimer().phase() == kPhaseWave3; }, 120.0f));
    }
    ASSERT_TRUE(runUntil([&] { return !combat().lossReport().empty(); }, 60.0f));
    ASSERT_TRUE(runUntil([&] { return layer_->getLiveZombies().empty(); }, 1.0f));
    EXPECT_EQ(combat().lossReport(), "lost in wave 3: the hero was killed by a zombie of kind 1");
    EXPECT_TRUE(layer_->isScheduled(kHitTestsKey)) << "play has not stopped yet";
    int stillActing = 0;
    for (const engine::Node* child : layer_->getChildren()) {
        if (dynamic_cast<const ZombieSprite*>(child) && child->isVisible()) {
            stillActing += child->numberOfRunningActions() > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(stillActing, 0);
    EXPECT_EQ(zombieSpritesOnLayer(), 9);

    // Play stops a second after the lethal hit; the three fade out with the rest.
    frames(120, kFrame);
    EXPECT_FALSE(layer_->isScheduled(kHitTestsKey));
    EXPECT_EQ(layer_->getHeroHp(), 0);
    EXPECT_EQ(zombieSpritesOnLayer(), 6) << "the killed zombies of waves 1 and 2 stay hidden";
}

TEST_F(CombatSceneTest, TheBotTakesTheKnifeToAZombieAtTheBarricade) {
    _ZombieInfo tough = gametest::walker(3, 1);
    tough.hp = 400;
    tough.speed = 120;
    writeLevel(100000, 3000, {tough});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return anyZombieArrived(); }, 30.0f));

    AutoplayBot bot(*layer_);
    bot.start();
    bool knifeInHand = false;
    ASSERT_TRUE(runUntil(
        [&] {
            knifeInHand = knifeInHand || combat().currentWeapon() == 0;
            return layer_->getKilledCount() >= 1;
        },
        10.0f));
    EXPECT_TRUE(knifeInHand);
}

}  // namespace
