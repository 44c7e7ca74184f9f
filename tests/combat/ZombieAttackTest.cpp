/*
 * Checks the tables and formulas that decide how each kind of zombie attacks and how bosses die.
 * The code under test is a set of plain functions that take a kind and some geometry and return
 * values, so no scene or fixture is needed. The functions that return a bool fill an output
 * argument for the kinds they cover and return false for the others tried here.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/combat/AttackCycle.h"
#include "Classes/combat/BossDeath.h"

namespace combat {
namespace {

TEST(AttackCycle, FramesLastWholeMillisecondsOfTheFrequency) {
    struct Case {
        int kind;
        int frequency;
        float delay;
    };
    // The delay is worked out in whole milliseconds. Kind 1 has 13 frames: 1300 / 13 is 100 ms,
    // and 1312 / 13 is 100.9, cut down to 100 as well. Kinds without frames must give 0 and not
    // divide by zero.
    const Case cases[] = {
        {1, 1300, 0.1f},   {1, 1310, 0.1f},  {1, 1312, 0.1f},   {4, 2000, 0.1f},
        {7, 1000, 0.052f}, {8, 700, 0.1f},   {9, 1000, 0.125f}, {14, 900, 0.1f},
        {10, 1000, 0.0f},  {15, 1000, 0.0f}, {18, 1000, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AttackFrameDelay(c.frequency, AttackCycleOf(c.kind).frames), c.delay)
            << c.kind << " " << c.frequency;
    }
}

TEST(AttackCycle, ShapesAndSoundsPerKind) {
    struct Case {
        int kind;
        CycleShape shape;
        HitShape hit;
        int frames;
        std::string sound;
    };
    const Case cases[] = {
        {1, CycleShape::kOrdinary, HitShape::kMelee, 13, "zombie_attack.wav"},
        {3, CycleShape::kOrdinary, HitShape::kMelee, 10, "zombie_attack.wav"},
        {4, CycleShape::kOrdinary, HitShape::kMelee, 20, "boss_attack.wav"},
        {6, CycleShape::kOrdinary, HitShape::kMelee, 11, "zombie_attack.wav"},
        {8, CycleShape::kFlying, HitShape::kMelee, 7, "zombie_attack.wav"},
        {9, CycleShape::kFlying, HitShape::kMelee, 8, "zombie_attack.wav"},
        {10, CycleShape::kExploding, HitShape::kMelee, 0, "zombie_bomb.wav"},
        {12, CycleShape::kOrdinary, HitShape::kSpit, 8, ""},
        {14, CycleShape::kTwoPart, HitShape::kThrown, 9, ""},
        {15, CycleShape::kExploding, HitShape::kMelee, 0, "zombie_bomb.wav"},
        {17, CycleShape::kOrdinary, HitShape::kMelee, 18, "boss_attack.wav"},
        {0, CycleShape::kNone, HitShape::kNone, 0, ""},
    };
    for (const Case& c : cases) {
        const AttackCycle cycle = AttackCycleOf(c.kind);
        EXPECT_EQ(cycle.shape, c.shape) << c.kind;
        EXPECT_EQ(cycle.hit, c.hit) << c.kind;
        EXPECT_EQ(cycle.frames, c.frames) << c.kind;
        // A kind without a melee sound holds a null pointer, which is shown as empty text because
        // a std::string must not be built from null.
        EXPECT_EQ(cycle.meleeSound == nullptr ? "" : cycle.meleeSound, c.sound) << c.kind;
    }
}

TEST(AttackCycle, ExplodersGoOffAboveTheirEndPointAndRangedZombiesLaunchFromTheirHeads) {
    // The x is the end point plus half the box's width, 300 + 10, and the y is the end point plus
    // its full height, 40 + 90.
    EXPECT_EQ(ExplosionPosition({300, 40}, {0, 0, 20, 90}), engine::Point(310, 130));
    engine::Point from;
    ASSERT_TRUE(RangedLaunchPoint(14, {100, 50}, {50, 100}, from));
    // Kind 14 launches 10 left of and 92 above the given position, kind 12 further down 15 right
    // and 28 above.
    EXPECT_TRUE(from.fuzzyEquals({90, 142}));
    ASSERT_TRUE(RangedLaunchPoint(12, {100, 50}, {50, 100}, from));
    EXPECT_TRUE(from.fuzzyEquals({115, 78}));
    EXPECT_FALSE(RangedLaunchPoint(1, {100, 50}, {50, 100}, from));
}

TEST(BossDeath, EachBossDiesInItsOwnPlaceAndDepth) {
    struct Case {
        int kind;
        int sheet;
        int frames;
        engine::Point at;
        int depth;
        float fade;
        bool bursts;
    };
    // The calls below pass x 200, width 60 and lane depth 7. Kind 4 is therefore drawn at 200 - 60
    // = 140, and the kinds at depth 8 lie one above their lane.
    const Case cases[] = {
        {4, 5, 19, {140, 32}, 8, 0.8f, false},   // x less the body's width
        {11, 2, 14, {250, 0}, 51, 0.8f, false},  // above every lane whatever its own
        {13, 3, 8, {200, 96}, 8, 0.8f, false},
        {17, 1, 13, {240, 32}, 8, 0.01f, true},
    };
    for (const Case& c : cases) {
        BossDeath death;
        ASSERT_TRUE(Boss_Dead(c.kind, {200, 70}, 60, 7, death)) << c.kind;
        EXPECT_EQ(death.sheet, c.sheet) << c.kind;
        EXPECT_EQ(death.frames, c.frames) << c.kind;
        EXPECT_TRUE(death.position.fuzzyEquals(c.at)) << c.kind;
        EXPECT_EQ(death.depth, c.depth) << c.kind;
        EXPECT_FLOAT_EQ(death.fadeSeconds, c.fade) << c.kind;
        EXPECT_EQ(death.bodyBursts, c.bursts) << c.kind;
        EXPECT_EQ(death.splash, c.kind == 13) << c.kind;
    }
    BossDeath death;
    ASSERT_TRUE(Boss_Dead(13, {200, 70}, 60, 7, death));
    EXPECT_TRUE(death.splashPoint.fuzzyEquals({200, 216}));
    // A false result tells the caller that the kind has no boss death of its own.
    EXPECT_FALSE(Boss_Dead(15, {200, 70}, 60, 7, death));  // the ordinary corpse
    EXPECT_FALSE(Boss_Dead(1, {200, 70}, 60, 7, death));
}

TEST(BossDeath, FrameNamesAndTheToppleAndBurstOfTheBody) {
    // Two zeros stand before the number whatever its length, so 12 gives \"0012\" and 3 gives
    // \"003\". The names are not padded to a fixed width.
    EXPECT_EQ(BossDeathFrameName(5, 12), "boss_dead_5_0012.png");
    EXPECT_EQ(BossDeathFrameName(1, 3), "boss_dead_1_003.png");
    // Kind 17's 13 frames at 0.2 s each make 2.6 s.
    EXPECT_FLOAT_EQ(13 * BossDeath::kFrameSeconds, 2.6f);

    // Odd and even arguments topple to opposite sides with the same timing, so one table of angles
    // serves for both.
    const auto odd = ToppleSteps(7);
    const auto even = ToppleSteps(8);
    const float oddAngles[] = {-10, 0, 90, 80, 90};
    const float seconds[] = {0.5f, 0.5f, 0.5f, 0.2f, 0.2f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(odd[i].degrees, oddAngles[i]);
        // Adding 0.0f turns the negative zero that comes from negating the angle 0 into a plain 0.
        EXPECT_EQ(even[i].degrees, -oddAngles[i] + 0.0f);
        EXPECT_EQ(odd[i].seconds, seconds[i]);
    }

    // The numbers in the last argument stand in for random rolls, which makes the piece
    // repeatable. Piece 0 starts 130 above the given point, jumps, and lands 50 to the left at the
    // point's own height.
    const BurstPiece jumper = Boss_1_Body_Bomb_Piece(0, {200, 30}, {15, 250, 205, 400});
    EXPECT_EQ(jumper.frame, "boss_rou_08.png");
    EXPECT_EQ(jumper.start, engine::Point(200, 160));
    EXPECT_TRUE(jumper.jumps);
    EXPECT_EQ(jumper.target, engine::Point(150, 30));
    EXPECT_EQ(jumper.jumpHeight, 15.0f);
    EXPECT_EQ(jumper.rotation, -140.0f);
    const BurstPiece slider = Boss_1_Body_Bomb_Piece(1, {200, 30}, {0, 399, 17, 0});
    EXPECT_EQ(slider.frame, "boss_rou_01.png");
    EXPECT_FALSE(slider.jumps);
    // Piece 1 slides instead and ends 99 to the right and 7 below the given point.
    EXPECT_EQ(slider.target, engine::Point(299, 23));
}

}  // namespace
}  // namespace combat
