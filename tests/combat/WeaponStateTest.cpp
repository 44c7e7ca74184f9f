/*
 * Checks the small state holders behind three weapons: the cooldown that blocks firing until
 * enough ticks have passed, the launcher's ammunition count with its label, and the knife swipe
 * that turns finger moves into cut points. They are used directly, without a battlefield. Each
 * keeps its state between calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "Classes/combat/KnifeSwipe.h"
#include "Classes/combat/LauncherAmmo.h"
#include "Classes/combat/WeaponCooldown.h"

namespace combat {
namespace {

TEST(WeaponCooldown, AWeaponIsReadyAgainAfterWholeHundredsPlusOneTick) {
    struct Case {
        int frequencyMs;
        int ticksUntilReady;
    };
    // The wait is the frequency divided by 100 without remainder, plus one tick: 599 gives 5 + 1 =
    // 6, and 50 gives 0 + 1 = 1.
    const Case cases[] = {{500, 6}, {599, 6}, {50, 1}, {0, 1}, {1000, 11}, {100, 2}};
    for (const Case& c : cases) {
        WeaponCooldown cooldown;
        ASSERT_TRUE(cooldown.TryFire());
        int ticks = 0;
        // The limit of 100 ends the loop even if the cooldown should never finish; the tick count
        // below then fails the test.
        while (cooldown.IsCooling() && ticks < 100) {
            EXPECT_FALSE(cooldown.TryFire()) << c.frequencyMs;
            cooldown.Tick(c.frequencyMs);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksUntilReady) << c.frequencyMs;
        EXPECT_EQ(cooldown.Ticks(), 0) << c.frequencyMs;
        EXPECT_TRUE(cooldown.TryFire()) << c.frequencyMs;
    }
}

TEST(WeaponCooldown, TheOverlayFillsInStepsAndEmptiesWhenDone) {
    WeaponCooldown cooldown;
    ASSERT_TRUE(cooldown.TryFire());
    // At 500 the overlay grows by a fifth per tick, reaches 100 on the fifth, and the sixth tick
    // ends the cooldown and returns 0.
    const float expected[] = {20, 40, 60, 80, 100, 0};
    for (float percent : expected) {
        EXPECT_NEAR(cooldown.Tick(500), percent, 1e-4f);
    }
}

TEST(LauncherAmmo, LabelMovesRightWhenTheCountDropsToOneDigit) {
    struct Case {
        int count;
        const char* text;
        float x;
    };
    const Case cases[] = {
        {10, "10", 0.4f * 60}, {9, "9", 0.55f * 60}, {0, "0", 0.55f * 60}, {123, "123", 0.4f * 60}};
    for (const Case& c : cases) {
        const AmmoLabel label = AmmoLabelFor(c.count, 60.0f);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.position, engine::Point(c.x, 8.0f)) << c.count;
    }
    EXPECT_EQ(AmmoLabel::kGlyphSpacing, -10);
}

TEST(LauncherAmmo, AnEmptyLauncherNeverFires) {
    LauncherAmmo ammo(2);
    EXPECT_TRUE(ammo.Spend());
    EXPECT_TRUE(ammo.Spend());
    EXPECT_FALSE(ammo.CanFire());
    EXPECT_FALSE(ammo.Spend());
    EXPECT_EQ(ammo.Count(), 0);
}

TEST(KnifeSwipe, SamplesRunOnePointApartFromTheCurrentPointBack) {
    KnifeSwipe swipe;
    // The distance of 3.5 is cut down to 3 samples, at x 400, 401 and 402, so the previous point
    // itself is not reached.
    const auto samples = swipe.Move({400, 100}, {403.5f, 100});
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0], engine::Point(400, 100));
    EXPECT_EQ(samples[2], engine::Point(402, 100));
    EXPECT_TRUE(swipe.Move({400, 100}, {400, 100}).empty());  // a move of nothing cuts nothing
}

TEST(KnifeSwipe, OneTouchCutsAlongAtMost150Points) {
    KnifeSwipe swipe;
    EXPECT_EQ(swipe.Move({400, 0}, {400, 100}).size(), 100u);
    EXPECT_EQ(swipe.Move({400, 100}, {400, 150}).size(), 50u);  // exactly 150: still cuts
    // The touch has used its 150 points, so this move would bring it to 151 and yields nothing
    // until End resets the length.
    EXPECT_TRUE(swipe.Move({400, 150}, {400, 151}).empty());
    EXPECT_TRUE(swipe.Move({400, 151}, {400, 152}).empty());
    swipe.End();
    EXPECT_EQ(swipe.Length(), 0.0f);
    EXPECT_EQ(swipe.Move({400, 0}, {400, 10}).size(), 10u);
}

TEST(KnifeSwipe, TheKnifeReachesNoFurtherLeftThan288) {
    KnifeSwipe swipe;
    // Entirely left of the line: every sample lies on it.
    const auto left = swipe.Move({100, 50}, {110, 50});
    ASSERT_EQ(left.size(), 10u);
    for (const engine::Point& p : left) {
        EXPECT_EQ(p, engine::Point(288, 50));
    }
    // Across the line: the count follows the real distance, the step the pulled one.
    const auto samples = swipe.Move({280, 60}, {300, 60});
    ASSERT_EQ(samples.size(), 20u);
    EXPECT_EQ(samples[0], engine::Point(288, 60));
    // Pulled to the line, the move runs from 288 to 300. Its 20 samples are 12 / 20 = 0.6 apart,
    // so the sample at index 10 lies at 288 + 6 = 294.
    EXPECT_NEAR(samples[10].x, 294.0f, 1e-4f);
}

}  // namespace
}  // namespace combat
