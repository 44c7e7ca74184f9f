/*
 * Checks the plain calculations behind zombie movement: where a walk ends and at what depth the
 * sprite is drawn, which look a kind has, how long its walk animation repeats, how a leaping boss
 * divides its way, and how far a hit pushes it. No scene or sprite is involved. Each calculation
 * takes numbers and returns a small result, which tables of worked cases compare. Where a lane is
 * drawn at random, a scripted source supplies the draw and counts how often it was asked.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/ZombieKnockBack.h"
#include "Classes/ZombieLeapPlan.h"
#include "Classes/ZombiePath.h"
#include "Classes/ZombieWalkPlan.h"
#include "Classes/ZombieWalkTable.h"
#include "ScriptedRandomSource.h"

namespace {

constexpr float kHeroX = 419.0f;

TEST(ZombiePath, EndsEachWalkOnItsLaneAndRoad) {
    struct Case {
        const char* name;
        int road, attackType, range;
        bool isBoss;
        int kind;
        float heroX;
        long draw;
        float endX;
        int laneY;
        unsigned draws;
    };
    // On the lower road the lane is the draw modulo 64, and the end moves left by 0.525 per unit
    // of lane: 375.84 - 30 x 0.525 = 360.09. On the upper road the lane is 176 plus the draw
    // modulo 32, so 63 gives 207, and the end moves left by 1.5 per unit. The range is subtracted
    // from the end, as in 482.84 - 50 = 432.84.
    const Case cases[] = {
        {"lower road, lane 30", 1, 1, 0, false, 1, kHeroX, 30, 360.09f, 30, 1},
        {"lane drawn modulo 64", 1, 3, 20, false, 1, kHeroX, 94, 340.09f, 30, 1},
        {"lowest lane", 1, 1, 0, false, 1, kHeroX, 0, 375.84f, 0, 1},
        {"highest lower lane", 1, 1, 0, false, 1, kHeroX, 63, 342.765f, 63, 1},
        {"stops short of the hero", 1, 2, 50, false, 1, kHeroX, 0, 432.84f, 0, 1},
        {"hero x truncated", 1, 2, 0, false, 1, 419.7f, 0, 482.84f, 0, 1},
        {"boss of the middle lane", 1, 2, 10, true, 13, kHeroX, 0, 367.115f, 89, 0},
        {"leaping boss", 1, 1, 0, true, 11, kHeroX, 0, 375.84f, 0, 0},
        {"other bosses", 1, 1, 0, true, 4, kHeroX, 0, 359.04f, 32, 0},
        {"upper road, lane 190", 2, 1, 0, false, 1, kHeroX, 14, 387.0f, 190, 1},
        {"upper road ignores attack type", 2, 2, 0, false, 1, kHeroX, 14, 387.0f, 190, 1},
        {"highest upper lane", 2, 1, 0, false, 1, kHeroX, 63, 361.5f, 207, 1},
        {"upper road boss", 2, 1, 30, true, 15, kHeroX, 0, 378.0f, 176, 0},
    };
    for (const Case& c : cases) {
        // A new source for each case, so that its count of draws starts at 0.
        ScriptedRandomSource random({c.draw});
        const auto end = ZombiePath::GetPointofEnd(c.road, c.attackType, c.range, c.isBoss, c.kind,
                                                   c.heroX, random);
        EXPECT_FLOAT_EQ(end.endPoint.x, c.endX) << c.name;
        EXPECT_EQ(end.endPoint.y, static_cast<float>(c.laneY)) << c.name;
        EXPECT_EQ(end.laneY, c.laneY) << c.name;
        EXPECT_EQ(end.zOrder, 800 - c.laneY) << c.name;
        // Bosses take fixed lanes and leave the generator alone.
        EXPECT_EQ(random.draws(), c.draws) << c.name;
    }
}

TEST(ZombiePath, ZombiesLowerOnTheScreenAreDrawnInFrontAndTheLeapingBossBehindAll) {
    ScriptedRandomSource low({5});
    ScriptedRandomSource high({60});
    const auto front = ZombiePath::GetPointofEnd(1, 1, 0, false, 1, kHeroX, low);
    const auto back = ZombiePath::GetPointofEnd(1, 1, 0, false, 1, kHeroX, high);
    // Lanes 5 and 60 give depths 795 and 740.
    EXPECT_GT(front.zOrder, back.zOrder);
    ScriptedRandomSource upper({31});
    const auto farthest = ZombiePath::GetPointofEnd(2, 1, 0, false, 1, kHeroX, upper);
    // Draw 31 gives lane 207, the highest there is, so 800 - 207 = 593 is the lowest depth a lane
    // can give.
    EXPECT_EQ(farthest.zOrder, 593);
    EXPECT_EQ(ZombiePath::spriteDepth(1, front.zOrder), front.zOrder);
    // Kind 11 ignores the depth of its lane, even the topmost 800.
    EXPECT_EQ(ZombiePath::spriteDepth(11, 800), ZombiePath::kLeapingBossDepth);
}

TEST(ZombieWalkTable, HasEverySeventeenKindsAndOnlyThose) {
    std::set<int> bosses;
    for (int kind = 1; kind <= 17; ++kind) {
        const ZombieWalkLook* look = ZombieWalkTable::find(kind);
        ASSERT_NE(look, nullptr) << kind;
        EXPECT_EQ(look->kind, kind);
        if (look->isBoss) {
            bosses.insert(kind);
        }
        // Kind 11 leaps and has no walking frames, so its frame name is empty, as checked at the
        // end.
        if (kind != 11) {
            EXPECT_NE(ZombieWalkTable::frameName(*look, 1).find("1.png"), std::string::npos);
        }
    }
    EXPECT_EQ(bosses, (std::set<int>{4, 11, 13, 15, 17}));
    EXPECT_EQ(ZombieWalkTable::find(0), nullptr);
    EXPECT_EQ(ZombieWalkTable::find(18), nullptr);
    EXPECT_EQ(ZombieWalkTable::frameName(*ZombieWalkTable::find(1), 3), "js-01zl0003.png");
    // Frame numbers are padded with zeros to four digits: frame 10 ends in 0010 as frame 3 ends in
    // 0003.
    EXPECT_EQ(ZombieWalkTable::frameName(*ZombieWalkTable::find(13), 10), "boss_30010.png");
    EXPECT_EQ(ZombieWalkTable::frameName(*ZombieWalkTable::find(11), 1), "");
}

TEST(ZombieWalkPlan, TheAnimationRepeatsUntilTheWalkIsOver) {
    struct Case {
        int kind;
        float endX;
        int speed;
        float walkTime;
        float delay;
        unsigned repeats;
    };
    // The walk time is the end x divided by the speed, 359.04 / 20 = 17.952. The delay per frame
    // also shrinks with the speed: 2 / 60 for kind 1 and 2 / 20 = 0.1 for the slower kind 4. The
    // repeat count never falls below one here, even without a walk.
    const Case cases[] = {
        {1, 360.0f, 60, 6.0f, 2.0f / 60, 26},
        // Dogs and kind 8 step more slowly at the same speed.
        {6, 360.0f, 60, 6.0f, 5.0f / 60, 13},
        {8, 360.0f, 60, 6.0f, 6.0f / 60, 9},
        {4, 359.04f, 20, 17.952f, 0.1f, 15},
        // An end behind the start: no walk, one round.
        {1, -40.0f, 60, 0.0f, 2.0f / 60, 1},
    };
    for (const Case& c : cases) {
        const auto walk = ZombieWalkPlan::plan(*ZombieWalkTable::find(c.kind), c.endX, c.speed);
        EXPECT_FLOAT_EQ(walk.walkTime, c.walkTime) << c.kind;
        EXPECT_FLOAT_EQ(walk.delayPerFrame, c.delay) << c.kind;
        EXPECT_EQ(walk.repeatCount, c.repeats) << c.kind;
    }
}

TEST(ZombieLeapPlan, LeapsInWholeStepsOfItsSpeed) {
    struct Case {
        float endX;
        int speed;
        unsigned leaps;
        float finalX;
    };
    // The number of leaps is the end x divided by the speed, rounded down, and the landing point
    // is that many whole steps: 375.84 / 40 gives 9 leaps and 9 x 40 = 360. An end nearer than one
    // step, or a negative one, gives no leap at all.
    const Case cases[] = {
        {380.0f, 100, 3, 300.0f},  // attacks short of its end point
        {300.0f, 100, 3, 300.0f}, {99.0f, 100, 0, 0.0f},
        {375.84f, 40, 9, 360.0f}, {-10.0f, 40, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const auto leap = ZombieLeapPlan::plan(c.endX, c.speed);
        EXPECT_EQ(leap.leaps, c.leaps) << c.endX;
        EXPECT_FLOAT_EQ(leap.finalX(), c.finalX) << c.endX;
    }
    EXPECT_FLOAT_EQ(ZombieLeapPlan::leapSeconds(), 2.16f);
    // The move must last exactly as long as the flight pictures, or the boss would glide on the
    // ground or hang in the air. Adding a frame means changing the move time as well.
    EXPECT_FLOAT_EQ(ZombieLeapPlan::kFlightFrames.size() * ZombieLeapPlan::kFrameDelay,
                    ZombieLeapPlan::kLeapMoveSeconds);
}

TEST(ZombieKnockBack, PushesLeftByTheDisplacementAndComesBack) {
    // Without a displacement there is no push to carry out, which the empty result tells the
    // caller.
    EXPECT_FALSE(ZombieKnockBack::Zombie_Displacement_Back(0, {200.0f, 30.0f}));
    // 200.5 - 12 = 188.5: only x changes, the fraction is kept, and the way back leads to the
    // exact starting point.
    const auto push = ZombieKnockBack::Zombie_Displacement_Back(12, {200.5f, 30.0f});
    ASSERT_TRUE(push);
    EXPECT_EQ(push->pushedTo, engine::Point(188.5f, 30.0f));
    EXPECT_EQ(push->backTo, engine::Point(200.5f, 30.0f));
}

}  // namespace
