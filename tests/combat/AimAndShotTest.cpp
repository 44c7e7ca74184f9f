/*
 * Checks the arithmetic between a touch and a shot: the gun's angle and muzzle, the limit on the
 * aim point, the kick of the hand, and the projectile's target and flight time. Most tests walk a
 * table of cases and stream the input or name of the row into the failure message. They share only
 * the constant pivot, so rows can be added or reordered without affecting each other. The pivot
 * and the expected numbers fit a design area of 480 by 320: 0.9 * 480 + 15 = 447 and 0.54 * 320 +
 * 12 = 184.8.
 */
#include <gtest/gtest.h>

#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HandRecoil.h"
#include "Classes/combat/ShotPlan.h"

namespace combat {
namespace {

// Where the scene holds the guns: (0.9 W + 15, 0.54 H + 12).
const engine::Point kPivot(447.0f, 184.8f);

// The chord runs from the target to the level point at the same distance left of the pivot, and
// its length over that distance is taken as radians. At a true 45 degrees that is 2 * sin(22.5) =
// 0.765367, times 180 / 3.14 = 43.8745. An exact arctangent would therefore fail these rows.
TEST(AimGeometry, AngleReadsTheChordAsAnArcAndIsSignedByHeight) {
    struct Case {
        engine::Point target;
        float degrees;
    };
    const Case cases[] = {
        {{347.0f, 284.8f}, 43.874535f},  // up-left at 45 degrees, with 3.14 for pi
        {{347.0f, 84.8f}, -43.874535f},  // the mirror below the pivot
        {{447.0f, 234.8f}, 81.069565f},  // straight up: a chord of a quarter circle
        {{200.0f, 80.0f}, -22.848745f},
        {{347.0f, 184.8f}, 0.0f},  // level: no chord
        {kPivot, 0.0f},            // no distance, no angle rather than 0 / 0
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GetAngle(kPivot, c.target), c.degrees, 1e-4f)
            << c.target.x << "," << c.target.y;
    }
}

// On the 45 degree rows the length of 50 splits into 50 / sqrt(2) = 35.355339 along each axis.
// With the target on the pivot there is no direction, and the muzzle stays at the pivot.
TEST(AimGeometry, MuzzlePointLiesAtTheLengthTowardTheTarget) {
    struct Case {
        engine::Point target;
        float length;
        engine::Point muzzle;
    };
    const Case cases[] = {
        {{347.0f, 284.8f}, 50.0f, {447.0f - 35.355339f, 184.8f + 35.355339f}},
        {{347.0f, 84.8f}, 50.0f, {447.0f - 35.355339f, 184.8f - 35.355339f}},
        // A level aim has no slope to divide by; the muzzle still lies on the line.
        {{347.0f, 184.8f}, 40.0f, {407.0f, 184.8f}},
        {{447.0f, 284.8f}, 40.0f, {447.0f, 224.8f}},  // straight up
        {kPivot, 40.0f, kPivot},
    };
    for (const Case& c : cases) {
        const engine::Point p = GetMuzzlePoint(kPivot, c.target, c.length);
        EXPECT_TRUE(p.fuzzyEquals(c.muzzle, 1e-3f)) << p.x << "," << p.y;
    }
}

// Only x is limited, to 384; y passes through unchanged, and a touch exactly on the limit stays
// where it is.
TEST(AimGeometry, TouchesRightOfTheAimLimitAimAtIt) {
    EXPECT_EQ(ClampAimPoint({450.0f, 200.0f}), engine::Point(384.0f, 200.0f));
    EXPECT_EQ(ClampAimPoint({384.0f, 10.0f}), engine::Point(384.0f, 10.0f));
    EXPECT_EQ(ClampAimPoint({100.0f, 10.0f}), engine::Point(100.0f, 10.0f));
}

TEST(HandRecoil, EachWeaponKicksByItsOwnAngleFromItsOwnStart) {
    struct Case {
        int weapon;
        float hand;
        HandRecoil expected;
    };
    const Case cases[] = {
        {kKnife, 12.0f, {true, 0.0f, 0.0f, 0.0f, 0.0f}},
        {kKnife, 0.0f, {false, 0.0f, 0.0f, 0.0f, 0.0f}},  // level counts as a low slash
        {kPistol, 12.0f, {false, 12.0f, 10.0f, 0.03f, 0.1f}},
        {kGrenadeLauncher, 12.0f, {false, -7.0f, 30.0f, 0.06f, 0.2f}},  // follows the grenade
        {kRocketLauncher, 12.0f, {false, 12.0f, 40.0f, 0.06f, 0.2f}},
        {7, 12.0f, {false, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The last argument is the grenade's angle. It differs from the hand angles in the table
        // so that the launcher row proves which of the two the kick starts from.
        const HandRecoil r = HandRotateTo(c.weapon, c.hand, -7.0f);
        EXPECT_EQ(r.knifeSlashUp, c.expected.knifeSlashUp) << c.weapon;
        EXPECT_EQ(r.startAngle, c.expected.startAngle) << c.weapon;
        EXPECT_EQ(r.kickDegrees, c.expected.kickDegrees) << c.weapon;
        EXPECT_EQ(r.kickSeconds, c.expected.kickSeconds) << c.weapon;
        EXPECT_EQ(r.returnSeconds, c.expected.returnSeconds) << c.weapon;
    }
}

// Below y 80 a shot is low and the pistol's target is the aim cut to whole points, so 79.9 becomes
// 79. From 80 up the pistol and rocket targets move out to x -110. A grenade is held to x 192
// unless it is a low one aimed to the right of that.
TEST(ShotPlan, LowShotsLandWhereAimedAndOthersFollowTheWholePointLine) {
    struct Case {
        const char* name;
        int weapon;
        engine::Point aim;
        engine::Point target;
        bool low;
        // Seconds from the pivot to the target; a negative value marks a row whose time is not
        // checked. The low pistol row covers 268.7 points at 720 a second, which gives 0.3732.
        float flightTime;
    };
    const Case cases[] = {
        {"pistol at y 79 lands there", kPistol, {200.5f, 79.9f}, {200, 79}, true, 0.3732021f},
        {"pistol at y 80 leaves on the left", kPistol, {200, 80}, {-110, -45}, false, 0.8368641f},
        {"pistol high", kPistol, {100, 300}, {-110, 366}, false, -1.0f},
        {"rocket flies the pistol's line slower",
         kRocketLauncher,
         {200, 80},
         {-110, -45},
         false,
         0.8368641f * 720.0f / 480.0f},
        {"low grenade short of the reach", kGrenadeLauncher, {100, 50}, {192, 50}, true, -1.0f},
        {"low grenade within the reach", kGrenadeLauncher, {300, 50}, {300, 50}, true, -1.0f},
        {"high grenade on the reach line",
         kGrenadeLauncher,
         {200, 250},
         {192, 235},
         false,
         0.54144645f},
        {"grenade at y 80 is high", kGrenadeLauncher, {200, 80}, {192, 103}, false, -1.0f},
    };
    for (const Case& c : cases) {
        const ShotPlan plan = PlanShot({c.weapon, c.aim, kPivot, 10.0f, 192});
        EXPECT_EQ(plan.targetPoint, c.target) << c.name;
        EXPECT_EQ(plan.lowShot, c.low) << c.name;
        if (c.flightTime >= 0.0f) {
            EXPECT_NEAR(plan.flightTime, c.flightTime, 1e-5f) << c.name;
        }
    }
}

// The knife's speed is zero, so its flight time has to come out as a plain 0 and not as a distance
// divided by zero.
TEST(ShotPlan, TheKnifeFiresNoProjectile) {
    const ShotPlan plan = PlanShot({kKnife, {200, 200}, kPivot, 10.0f, 192});
    EXPECT_EQ(plan.flightTime, 0.0f);
    EXPECT_EQ(ProjectileSpeed(kKnife), 0.0f);
}

}  // namespace
}  // namespace combat
