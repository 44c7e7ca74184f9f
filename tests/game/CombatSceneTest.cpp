#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AutoplayBot.h"
#include "Classes/DrawLines.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/WaveEnd.h"
#include "Classes/ZombieSprite.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/engine/RecordingRenderer.h"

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

TEST_F(CombatSceneTest, AfterTheLethalHitPlayStopsInOneSecondAndTheFailurePanelComesAt3_5) {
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

    // Once play has stopped the weapon bar answers no more.
    tapWeaponButton(KZTypeWeaponGrenade);
    EXPECT_EQ(combat().currentWeapon(), KZTypeWeaponPistol);
    EXPECT_FALSE(layer_->getHeroSprite()->isVisible());

    // 63 frames after the lethal hit so far; the banner waits, leaves, and the panel follows.
    frames(144, kFrame);
    EXPECT_EQ(layer_->getPopLayer(), nullptr);
    frames(6, kFrame);
    EXPECT_NE(layer_->getPopLayer(), nullptr);
    EXPECT_NE(layer_->getRestartItem(), nullptr);
    EXPECT_FALSE(layer_->isLevelEndPending());
}

bool barricadeShows(const GameLayer& layer, const char* picture) {
    const engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    for (const engine::Node* child : layer.getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && child->getZOrder() == GameLayer::kDepthBack &&
            sprite->getTexture() == texture) {
            return texture != nullptr;
        }
    }
    return false;
}

TEST_F(CombatSceneTest, TheBarricadeCracksAndTheHeartbeatStartsAtFortyPercent) {
    _ZombieInfo biter = gametest::walker(3, 1);
    biter.speed = 300;
    biter.damage = 20;
    writeLevel(100, 3000, {biter});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->getHeroHp() == 60; }, 30.0f));
    EXPECT_TRUE(barricadeShows(*layer_, "zhangAi_1_4.png"));
    EXPECT_EQ(childrenAtDepth(1999), 0);
    ASSERT_TRUE(runUntil([&] { return layer_->getHeroHp() == 40; }, 3.0f));
    EXPECT_TRUE(barricadeShows(*layer_, "zhangAi_1_5.png"));
    EXPECT_EQ(childrenAtDepth(1999), 1) << "the red vignette of the warning";
    EXPECT_TRUE(combat().hero().IsWarning());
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

// Kinds 10 and 15 blow themselves up at the barricade: the kill counts at once, the hit lands by
// the next frame, once, and only kind 10 pays for it.
class ExplodingKindTest : public CombatSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExplodingKindTest, HurtsTheHeroOnceAndOnlyKindTenPays) {
    const int kind = GetParam();
    _ZombieInfo bomber = gametest::walker(3, kind);
    bomber.speed = 300;
    bomber.damage = 45;
    bomber.gold = 20;
    writeLevel(1000, 3000, {bomber});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->getKilledCount() == 1; }, 30.0f));
    EXPECT_FALSE(layer_->getLiveZombies().front().sprite->isVisible());
    frames(1, kFrame);
    EXPECT_EQ(layer_->getHeroHp(), 955);
    EXPECT_EQ(combat().ledger().GoldEarned(), kind == 10 ? 20 : 0);
    frames(120, kFrame);
    EXPECT_EQ(layer_->getHeroHp(), 955) << "once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExplodingKindTest, ::testing::Values(10, 15));

TEST_F(CombatSceneTest, TheKnifeTrailFollowsSwipesOnlyWhileTheKnifeIsInHandAndPlayGoesOn) {
    writeLevel(1000, 3000, {gametest::walker(3, 1)});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->isTouchEnabled(); }, 10.0f));
    DrawLines* trail = layer_->getKnifeTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getZOrder(), GameLayer::kDepthKnifeTrail);
    const std::vector<engine::Point> stroke = {
        {300.0f, 150.0f}, {310.0f, 152.0f}, {320.0f, 154.0f}, {330.0f, 156.0f}};

    swipe(stroke);
    EXPECT_EQ(trail->getPointCount(), 0) << "the pistol leaves no trail";

    tapWeaponButton(KZTypeWeaponKnife);
    swipe(stroke, false);
    ASSERT_EQ(trail->getPointCount(), 4);
    // The blade is drawn where the finger went, its tip running on past the newest point.
    engine::RecordingRenderer renderer;
    engine::Director::getInstance().setRenderer(&renderer);
    frames(1, 0.0f);
    engine::Director::getInstance().setRenderer(nullptr);
    const std::vector<engine::Point> points = trail->getTrailPoints();
    const engine::Point heading = points.back() - points[points.size() - 2];
    const engine::Point tip =
        layer_->convertToWorldSpace(points.back() + heading * (10.0f / heading.length()));
    int blades = 0;
    for (const engine::RecordingRenderer::Draw& draw : renderer.draws) {
        if (draw.texture == nullptr && draw.vertices.size() == 6u + 12u * (points.size() - 3)) {
            ++blades;
            EXPECT_NEAR(draw.vertices[0].x, tip.x, 1e-3f);
            EXPECT_NEAR(draw.vertices[0].y, tip.y, 1e-3f);
        }
    }
    EXPECT_EQ(blades, 1);

    tapWeaponButton(KZTypeWeaponPistol);
    EXPECT_FALSE(trail->isTouchEnabled());
    tapWeaponButton(KZTypeWeaponKnife);
    EXPECT_TRUE(trail->isTouchEnabled());
    layer_->GameSuccess();
    EXPECT_FALSE(trail->isTouchEnabled()) << "once play has stopped the knife draws no more";
}

// A swipe the window took away (focus lost) ends like a lifted finger: the next swipe cuts along
// its whole length instead of what the lost one left of it.
TEST_F(CombatSceneTest, AKnifeSwipeLostWithTheWindowsFocusLeavesTheNextItsWholeLength) {
    _ZombieInfo tough = gametest::walker(3, 1);
    tough.hp = 100000;
    tough.speed = 120;
    writeLevel(100000, 3000, {tough});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return anyZombieArrived(); }, 30.0f));
    tapWeaponButton(KZTypeWeaponKnife);

    // 140 points along the top of the field, away from the zombie, then the touch is cancelled.
    engine::RefPtr<engine::Touch> lost(engine::Touch::create(2));
    engine::Director& director = engine::Director::getInstance();
    std::vector<engine::Point> away;
    for (float x = 300.0f; x <= 440.0f; x += 10.0f) {
        away.emplace_back(x, 310.0f);
    }
    for (std::size_t i = 0; i < away.size(); ++i) {
        const engine::Point design = layer_->convertToWorldSpace(away[i]);
        lost->setTouchInfo(director.convertToUI(design), design);
        if (i == 0) {
            director.getTouchDispatcher().touchesBegan({lost.get()});
        } else {
            director.getTouchDispatcher().touchesMoved({lost.get()});
        }
    }
    director.getTouchDispatcher().touchesCancelled({lost.get()});
    frames(60, kFrame);

    // A fresh swipe whose first 30 points miss and whose next ones cross the zombie's body.
    const _zombiedata& zombie = layer_->getLiveZombies().front();
    const int hp = zombie.hp;
    const engine::Rect body = zombie.bodyRect;
    const float y = body.origin.y + 0.5f * body.size.height;
    const float x = std::max(body.origin.x + 0.5f * body.size.width, 300.0f);
    swipe({{x, y + 60.0f}, {x, y + 45.0f}, {x, y + 30.0f}, {x, y + 15.0f}, {x, y}, {x, y - 15.0f}});
    EXPECT_LT(layer_->getLiveZombies().front().hp, hp);
}

TEST_F(CombatSceneTest, APistolCoolingDownAimsButDoesNotFire) {
    writeLevel(1000, 3000, {gametest::walker(3, 1)});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->isTouchEnabled(); }, 10.0f));
    const int frequency = layer_->getWeaponTable().weapons[1].frequency;
    const int readyAfterTicks = frequency / 100 + 1;

    tap(engine::Point(100.0f, 200.0f));
    tap(engine::Point(100.0f, 150.0f));
    EXPECT_EQ(combat().projectiles().size(), 1u);
    EXPECT_TRUE(combat().isCooling(1));
    frames(readyAfterTicks * 6 - 7, kFrame);
    tap(engine::Point(100.0f, 200.0f));
    EXPECT_TRUE(combat().isCooling(1));
    frames(7, kFrame);
    EXPECT_FALSE(combat().isCooling(1));
    const std::size_t before = combat().projectiles().size();
    tap(engine::Point(100.0f, 200.0f));
    EXPECT_EQ(combat().projectiles().size(), before + 1);
}

TEST_F(CombatSceneTest, ALauncherSpendsARoundPerShotAndIgnoresTouchesWhenEmpty) {
    writeLevel(1000, 3000, {gametest::walker(3, 1)});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->isTouchEnabled(); }, 10.0f));
    const int rounds = combat().rounds(2);
    ASSERT_GT(rounds, 0);
    tapWeaponButton(2);
    EXPECT_EQ(combat().currentWeapon(), 2);
    EXPECT_EQ(combat().rounds(2), rounds) << "selecting fires nothing";
    for (int shot = 0; shot < rounds + 2; ++shot) {
        tap(engine::Point(250.0f, 60.0f));
        frames(60 * 3, kFrame);
    }
    EXPECT_EQ(combat().rounds(2), 0);
}

}  // namespace

namespace {

// Every attack cycle lands its hits, again and again: swings in place, flights to the hero and
// back, spits and throws.
class AttackCycleSceneTest : public CombatSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(AttackCycleSceneTest, HitsTheHeroOverAndOver) {
    _ZombieInfo attacker = gametest::walker(3, GetParam());
    attacker.speed = 300;
    attacker.damage = 7;
    attacker.frequency = 800;
    writeLevel(100000, 3000, {attacker});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->getHeroHp() <= 100000 - 3 * 7; }, 40.0f))
        << "hero hp " << layer_->getHeroHp();
    EXPECT_EQ((100000 - layer_->getHeroHp()) % 7, 0);
}

// An ordinary swing lasts its frames at whole milliseconds each: 13 frames of trunc(800 / 13) =
// 61 ms put 0.793 s between two hits.
TEST_F(CombatSceneTest, AnOrdinaryZombieHitsOnceEveryCycle) {
    _ZombieInfo attacker = gametest::walker(3, 1);
    attacker.speed = 300;
    attacker.frequency = 800;
    writeLevel(100000, 3000, {attacker});
    ASSERT_NE(play().layer, nullptr);
    std::vector<int> hitFrames;
    int hp = 100000;
    for (int frame = 0; frame < 60 * 30 && hitFrames.size() < 4; ++frame) {
        frames(1, kFrame);
        if (layer_->getHeroHp() != hp) {
            hp = layer_->getHeroHp();
            hitFrames.push_back(frame);
        }
    }
    ASSERT_EQ(hitFrames.size(), 4u);
    for (std::size_t i = 1; i < hitFrames.size(); ++i) {
        EXPECT_NEAR(static_cast<float>(hitFrames[i] - hitFrames[i - 1]) * kFrame, 13 * 0.061f,
                    1.5f * kFrame);
    }
}

// A spit still flying when the level is won lands on nobody: it cannot kill a hero who has won.
TEST_F(CombatSceneTest, ASpitInTheAirWhenTheLevelIsWonDoesNoHarm) {
    _ZombieInfo spitter = gametest::walker(3, 12);
    spitter.speed = 300;
    spitter.damage = 10;
    writeLevel(10, 3000, {spitter});
    ASSERT_NE(play().layer, nullptr);
    engine::Texture2D* spit = engine::TextureCache::getInstance()->addImage("koushui.png");
    ASSERT_NE(spit, nullptr);
    const auto spitInTheAir = [&] {
        for (const engine::Node* child : layer_->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->getTexture() == spit) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(runUntil(spitInTheAir, 30.0f));
    layer_->endWave(WaveEnd::Won);
    frames(60, kFrame);
    EXPECT_FALSE(spitInTheAir()) << "the spit has arrived";
    EXPECT_EQ(layer_->getHeroHp(), 10);
}

// A shot fired while a hit flashes the hero cuts short only the gun's kick: the red flash still
// fades back to white.
TEST_F(CombatSceneTest, AShotDuringAHitFlashLeavesTheGunItsOwnColour) {
    _ZombieInfo attacker = gametest::walker(3, 1);
    attacker.hp = 100000;
    attacker.speed = 300;
    writeLevel(100000, 3000, {attacker});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return layer_->getHeroHp() < 100000; }, 30.0f));
    frames(3, kFrame);
    const engine::Sprite* pistol = layer_->getGunSprites()[0];
    ASSERT_NE(pistol->getColor(), engine::Color3B(255, 255, 255)) << "the flash runs";
    tap(engine::Point(200.0f, 200.0f));
    ASSERT_TRUE(combat().isCooling(1)) << "the pistol fired";
    frames(20, kFrame);
    EXPECT_EQ(pistol->getColor(), engine::Color3B(255, 255, 255));
}

// The first swing starts on the walk's last step: between the walk and the attack loop there is
// no frame in which the zombie stands idle.
TEST_F(CombatSceneTest, TheAttackLoopFollowsTheWalkWithoutAnIdleFrame) {
    _ZombieInfo attacker = gametest::walker(3, 1);
    attacker.speed = 300;
    attacker.frequency = 800;
    writeLevel(100000, 3000, {attacker});
    ASSERT_NE(play().layer, nullptr);
    ASSERT_TRUE(runUntil([&] { return anyZombieArrived(); }, 30.0f));
    const ZombieSprite* sprite = layer_->getLiveZombies().front().sprite;
    int idleFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1, kFrame);
        idleFrames += sprite->numberOfRunningActions() == 0 ? 1 : 0;
    }
    EXPECT_EQ(idleFrames, 0);
    EXPECT_LT(layer_->getHeroHp(), 100000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AttackCycleSceneTest,
                         ::testing::Values(1, 4, 8, 9, 11, 12, 13, 14, 17));

}  // namespace
