#include <gtest/gtest.h>

#include "Classes/combat/CombatZombie.h"
#include "Classes/combat/DamageRules.h"
#include "Classes/combat/HitPrecedence.h"
#include "Classes/combat/ZombieHitAreas.h"

namespace combat {
namespace {

const engine::Rect kBounds(50, 10, 100, 200);
const engine::Size kContent(100, 200);

TEST(HitAreas, RectanglesAreFractionsOfTheSpriteFromItsLowerLeftCorner) {
    struct Case {
        int kind;
        engine::Rect body;
        engine::Rect head;
    };
    const Case cases[] = {
        {1, {70, 26, 14, 128}, {84, 156, 9, 37.5f}},
        {14, {70, 26, 14, 128}, {84, 156, 9, 37.5f}},  // shares kind 1's frames
        {6, {79, 70, 40, 34}, {119, 104, 10, 34}},
        {11, {79, 58, 16, 76}, {79, 58, 16, 76}},  // no head of its own
        {15, {67, 21.4f, 37, 160}, {67, 21.4f, 37, 160}},
        {17, {85, 19.2f, 14, 96}, {85, 19.2f, 14, 96}},
    };
    for (const Case& c : cases) {
        HitAreas areas;
        ASSERT_TRUE(ComputeHitAreas(c.kind, kBounds, kContent, areas));
        EXPECT_EQ(areas.body, c.body) << c.kind;
        EXPECT_EQ(areas.head, c.head) << c.kind;
    }
}

TEST(HitAreas, TheSpritesImageSizeScalesAndItsBoxPlaces) {
    // A sprite drawn at half scale: its box is smaller than its image, the fractions follow the
    // image and the corner follows the box.
    CombatZombie zombie;
    zombie.contentSize = {100, 200};
    SetZombie_HeadAndBody_Rect(zombie, {10, 0, 50, 100}, 1);
    EXPECT_EQ(zombie.bodyRect, engine::Rect(30, 16, 14, 128));
}

TEST(HitAreas, AnUnknownKindKeepsTheRectanglesItHad) {
    for (int kind : {0, 18, -1}) {
        CombatZombie zombie;
        zombie.contentSize = kContent;
        zombie.bodyRect = {1, 2, 3, 4};
        zombie.headRect = {5, 6, 7, 8};
        SetZombie_HeadAndBody_Rect(zombie, kBounds, kind);
        EXPECT_EQ(zombie.bodyRect, engine::Rect(1, 2, 3, 4)) << kind;
        EXPECT_EQ(zombie.headRect, engine::Rect(5, 6, 7, 8)) << kind;
    }
}

TEST(HitAreas, NeckPointsPerKind) {
    struct Case {
        int kind;
        engine::Point neck;
    };
    const Case cases[] = {{1, {0, 0.9f}},  {2, {0, 0.9f}}, {7, {0, 0.9f}},
                          {14, {0, 0.9f}}, {3, {5, 0.9f}}, {10, {0, 0.8f}},
                          {16, {3, 0.9f}}, {5, {0, 0}},    {17, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetNeckPoint(c.kind), c.neck) << c.kind;
    }
}

TEST(HitAreas, HpProgressIsAPercentageOfTheKindsLevelHp) {
    KindMaxHp maxHp{};
    maxHp[3] = 200;
    struct Case {
        int kind;
        int hp;
        float percent;
    };
    const Case cases[] = {
        {3, 200, 100}, {3, 100, 50}, {3, 0, 0}, {3, -30, 1},  // a dead zombie keeps a sliver
        {3, 300, 150},                                        // an earlier group with more hp
        {4, 50, 1},                                           // no hp for the kind: no division
        {25, 50, 1},                                          // outside the table
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetCurZombieHpProgress(maxHp, c.kind, c.hp), c.percent)
            << c.kind << " " << c.hp;
    }
}

TEST(HitPrecedence, BodyBeatsHeadAndEveryTestWritesTheFlag) {
    CombatZombie zombie;
    zombie.bodyRect = {70, 26, 14, 128};
    zombie.headRect = {84, 156, 9, 37.5f};
    struct Case {
        engine::Rect box;
        bool hit;
        bool headShot;
    };
    const Case cases[] = {
        {{80, 150, 6, 10}, true, false},  // touches both
        {{88, 170, 2, 2}, true, true},    // the head only
        {{84, 154, 1, 1}, true, false},   // an edge of the body counts as touching it
        {{0, 0, 5, 5}, false, false},     // clears a head shot left by an earlier test
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestHit(c.box, zombie), c.hit);
        EXPECT_EQ(zombie.headShot, c.headShot);
    }
}

TEST(DamageRules, ResistedHitsDoATenthButAtLeastOne) {
    const int cases[][2] = {{25, 2}, {5, 1}, {0, 1}, {100, 10}, {19, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResistedDamage(c[0]), c[1]) << c[0];
    }
}

TEST(DamageRules, MarkSitsAboveTheHpBarAndAKillLeavesTheBodysTopCentre) {
    CombatZombie zombie;
    zombie.contentSize = {100, 200};
    zombie.hpBarXFactor = 0.5f;
    zombie.hpBarYFactor = 0.8f;
    zombie.bodyRect = {70, 26, 14, 128};
    EXPECT_TRUE(MarkPosition(zombie).fuzzyEquals({50, 200}));
    EXPECT_EQ(KillPosition(zombie), engine::Point(77, 154));
}

}  // namespace
}  // namespace combat
