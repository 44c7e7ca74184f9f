/*
 * Follows the hero's health from a hit to its consequences: the barricade picture, the low health
 * warning and the start of death. Each hit returns what has to begin now, so the warning and death
 * flags mark moments and not lasting states. The hero object carries the state between hits, which
 * makes the order of calls in a test matter. Two smaller checks cover the fading overlay and the
 * damage of ranged attacks.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/combat/DeathSequence.h"
#include "Classes/combat/HeroHealth.h"
#include "Classes/combat/RangedDamage.h"

namespace combat {
namespace {

// Turns the null that means no new picture into a word, so that rows compare as text; comparing
// the bare pointers would test addresses.
std::string Image(const char* name) {
    return name == nullptr ? "unchanged" : name;
}

TEST(HeroHealth, HitsCrackTheBarricadeAndWarnAt40Percent) {
    HeroHealth hero(100);
    struct Step {
        float percent;
        const char* image;
        bool warning;
        bool death;
    };
    const Step steps[] = {
        {80, "zhangAi_1_3.png", false, false}, {60, "zhangAi_1_4.png", false, false},
        {40, "zhangAi_1_5.png", true, false},  {20, "zhangAi_1_6.png", false, false},
        {0, "unchanged", false, true},
    };
    // One hero takes all five hits, so the rows build on each other and cannot be reordered. The
    // warning is due at 40 only, since at 20 it is already running.
    for (const Step& step : steps) {
        const HeroHit hit = hero.TakeHit(20);
        EXPECT_FLOAT_EQ(hit.percent, step.percent);
        EXPECT_EQ(Image(hit.barricadeImage), step.image) << step.percent;
        EXPECT_EQ(hit.startWarning, step.warning) << step.percent;
        EXPECT_EQ(hit.startDeath, step.death) << step.percent;
    }
}

TEST(HeroHealth, ALethalHitFromFullHealthWarnsAndKillsAtOnce) {
    HeroHealth hero(100);
    const HeroHit hit = hero.TakeHit(250);
    EXPECT_EQ(hero.Hp(), 0);
    EXPECT_TRUE(hit.startWarning);
    EXPECT_TRUE(hit.startDeath);
    // The dead hero still takes hits, but dies only once.
    const HeroHit after = hero.TakeHit(5);
    EXPECT_EQ(hero.Hp(), 0);
    EXPECT_FALSE(after.startDeath);
    EXPECT_TRUE(hero.IsDead());
}

TEST(HeroHealth, TheWarningStartsAgainAfterItFaded) {
    HeroHealth hero(100);
    EXPECT_TRUE(hero.TakeHit(70).startWarning);
    EXPECT_FALSE(hero.TakeHit(1).startWarning);
    // Without this call the warning still counts as running, and the hit down to 28 would stay
    // silent like the one to 29.
    hero.EndWarning();
    EXPECT_TRUE(hero.TakeHit(1).startWarning);
}

TEST(HeroHealth, BarricadePicturesByPercentage) {
    // Each picture's range includes its upper limit: 80 already shows the first crack while 80.5
    // does not. At 0 the picture stays as it was.
    const struct {
        float percent;
        const char* image;
    } cases[] = {{100, "unchanged"},         {80.5f, "unchanged"},    {80, "zhangAi_1_3.png"},
                 {60.5f, "zhangAi_1_3.png"}, {41, "zhangAi_1_4.png"}, {21, "zhangAi_1_5.png"},
                 {0.5f, "zhangAi_1_6.png"},  {0, "unchanged"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Image(BarricadeImageFor(c.percent)), c.image) << c.percent;
    }
}

// The timing of the sequence itself is followed through the scene (CombatSceneTest).
TEST(DeathSequence, TheRedOverlayFadesInTwentyOneSteps) {
    int opacity = 0;
    int calls = 0;
    while (!DeathSequence::OverlayDone(opacity)) {
        opacity = DeathSequence::NextOverlayOpacity(opacity);
        ++calls;
    }
    // 21 even steps of 5 end at 105, so the 100 reached after step 20 does not yet count as done.
    EXPECT_EQ(opacity, 105);
    EXPECT_EQ(calls, 21);
}

// There is a single damage value for both attacks. The spit overwrites the throw's 30, so both
// landings take 4, and a landing does not use the value up.
TEST(RangedDamage, EachLandingTakesTheDamageOfTheLatestLaunch) {
    RangedDamage ranged;
    ranged.LaunchThrow(30);  // kind 14
    ranged.LaunchSpit(4);    // kind 12, while the throw is still in the air
    EXPECT_EQ(ranged.LandingDamage(), 4);
    EXPECT_EQ(ranged.LandingDamage(), 4);
    ranged.LaunchThrow(30);
    EXPECT_EQ(ranged.LandingDamage(), 30);
}

}  // namespace
}  // namespace combat
