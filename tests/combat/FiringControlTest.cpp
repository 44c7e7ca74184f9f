/*
 * Checks which touches fire, which only aim and which do nothing, given the weapon in hand, its
 * cooldown and its rounds. A touch that fires starts the cooldown of that weapon, and the tests
 * then play the timer by calling CooldownTick until the weapon is ready again. Cooldowns and
 * rounds are kept per weapon, so changing weapons neither resets nor shares them. The hint rule at
 * the end is a separate function without state.
 */
#include <gtest/gtest.h>

#include "Classes/combat/DesignArea.h"
#include "Classes/combat/FiringControl.h"

namespace combat {
namespace {

// Knife 300 ms, pistol 500 ms, grenade launcher 1000 ms, rocket launcher 50 ms.
FiringControl Armed(int grenades = 10, int rockets = 1) {
    return FiringControl({300, 500, 1000, 50}, grenades, rockets);
}

TEST(FiringControl, ThePistolIsInHandAndFiresAtTheLimitedAim) {
    FiringControl control = Armed();
    EXPECT_EQ(control.CurrentWeapon(), kPistol);
    EXPECT_TRUE(control.TouchBegan({450, 200}));
    EXPECT_EQ(control.AimPoint(), engine::Point(384, 200));
}

// Ticks are 0.1 s apart and the pistol's interval is 500 ms. Five ticks only reach the interval;
// it has to be exceeded, so the sixth one frees the weapon. The refused touches in between do not
// restart the timer.
TEST(FiringControl, ACoolingWeaponAimsButDoesNotFireUntilItsTimerEnds) {
    FiringControl control = Armed();
    ASSERT_TRUE(control.TouchBegan({100, 100}));
    EXPECT_FALSE(control.TouchBegan({120, 130}));
    EXPECT_EQ(control.AimPoint(), engine::Point(120, 130));
    for (int tick = 0; tick < 5; ++tick) {
        control.CooldownTick(kPistol);
        EXPECT_FALSE(control.TouchBegan({100, 100})) << tick;
    }
    control.CooldownTick(kPistol);  // the sixth tick: 0.6 s after the shot
    EXPECT_TRUE(control.TouchBegan({100, 100}));
}

TEST(FiringControl, EachWeaponCoolsOnItsOwn) {
    FiringControl control = Armed();
    ASSERT_TRUE(control.TouchBegan({100, 100}));
    control.ChangeWeapon(kKnife);
    EXPECT_TRUE(control.TouchBegan({300, 100}));
    EXPECT_TRUE(control.IsCooling(kPistol));
    EXPECT_TRUE(control.IsCooling(kKnife));
    EXPECT_FALSE(control.IsCooling(kRocketLauncher));
}

TEST(FiringControl, LaunchersSpendARoundPerShotAndIgnoreTouchesWhenEmpty) {
    FiringControl control = Armed(10, 1);
    control.ChangeWeapon(kRocketLauncher);
    ASSERT_TRUE(control.TouchBegan({100, 100}));
    EXPECT_EQ(control.Rounds(kRocketLauncher), 0);
    // One tick is already longer than the launcher's 50 ms. Ending the cooldown first makes sure
    // the next touch is refused for lack of rounds and not because of the timer.
    control.CooldownTick(kRocketLauncher);
    EXPECT_FALSE(control.IsCooling(kRocketLauncher));
    EXPECT_FALSE(control.TouchBegan({200, 200}));
    EXPECT_EQ(control.AimPoint(), engine::Point(100, 100));  // an empty launcher does not aim

    control.ChangeWeapon(kGrenadeLauncher);
    ASSERT_TRUE(control.TouchBegan({100, 100}));
    EXPECT_FALSE(control.TouchBegan({100, 100}));  // cooling: no round spent
    EXPECT_EQ(control.Rounds(kGrenadeLauncher), 9);
    // The pistol reports no rounds although it fires without limit, so a zero here must not be
    // read as empty for every weapon.
    EXPECT_EQ(control.Rounds(kPistol), 0);
}

TEST(FiringControl, AnUnknownWeaponIsIgnored) {
    FiringControl control = Armed();
    control.ChangeWeapon(4);
    control.ChangeWeapon(-1);
    EXPECT_EQ(control.CurrentWeapon(), kPistol);
    // An index outside the weapon table gives 0 and changes nothing, and the pistol stays in hand
    // after both bad changes.
    EXPECT_EQ(control.CooldownTick(7), 0.0f);
    EXPECT_FALSE(control.IsCooling(7));
}

TEST(KnifeHint, ShowsAtMostFiveTimesEverAndOncePerRun) {
    EXPECT_TRUE(ShouldShowKnifeHint(0, false));
    EXPECT_TRUE(ShouldShowKnifeHint(4, false));
    EXPECT_FALSE(ShouldShowKnifeHint(5, false));  // the sixth time ever
    EXPECT_FALSE(ShouldShowKnifeHint(1, true));   // the second time in one run
}

}  // namespace
}  // namespace combat
