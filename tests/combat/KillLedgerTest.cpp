/*
 * Checks the bookkeeping done for each kill: the progress label, the gold paid and whether the
 * head comes off. A ledger is built from pairs of kind and gold plus the number of zombies in the
 * level, and it keeps the kill count and gold total across calls. Tests that need a fresh total
 * therefore build a new ledger for each case.
 */
#include <gtest/gtest.h>

#include "Classes/combat/CombatZombie.h"
#include "Classes/combat/KillLedger.h"

namespace combat {
namespace {

// The defaults place the zombie well short of its end point, so it counts as shot on its way
// unless a test moves it there.
CombatZombie Dead(int kind, float x = 100, float endX = 400, bool headShot = false) {
    CombatZombie zombie;
    zombie.kind = kind;
    zombie.position = {x, 50};
    zombie.endPoint = {endX, 50};
    zombie.headShot = headShot;
    return zombie;
}

TEST(KillLedger, ProgressIsAWholePercentAndItsLabelShiftsByDigits) {
    KillLedger ledger({{1, 5}}, 7);
    struct Step {
        const char* text;
        float x;
    };
    // 0.1 W + 7 = 55 for three digits, + 10 for two, + 22 for one; always at 0.05 H - 7 = 9.
    const Step steps[] = {{"14", 65}, {"28", 65}, {"42", 65}, {"57", 65},
                          {"71", 65}, {"85", 65}, {"100", 55}};
    // The ledger is shared by all steps, one kill each. Percentages are cut, not rounded: 6 of 7
    // is 85.7 and shows as 85. At 100 the label loses its shift of 10 and returns to x 55.
    for (const Step& step : steps) {
        const KillRecord record = ledger.ZombieDead(Dead(1), false);
        EXPECT_EQ(record.progressText, step.text);
        EXPECT_EQ(record.progressPosition, engine::Point(step.x, 9)) << step.text;
    }
    KillLedger large({}, 20);
    const KillRecord first = large.ZombieDead(Dead(1), false);
    EXPECT_EQ(first.progressText, "5");
    EXPECT_EQ(first.progressPosition, engine::Point(77, 9));
}

// Payment depends on the kind having a group, the hero being alive, and kind 15 not having reached
// its end point; kind 10 is paid even there.
TEST(KillLedger, TheFirstGroupOfTheKindPaysUnlessNobodyShouldBePaid) {
    struct Case {
        const char* name;
        CombatZombie zombie;
        bool heroDead;
        bool paid;
    };
    const Case cases[] = {
        {"a kind with a group", Dead(1), false, true},
        {"a kind without one", Dead(2), false, false},
        {"after the hero's death", Dead(1), true, false},
        {"kind 15 shot on its way", Dead(15, 399, 400), false, true},
        {"kind 15 blown up at the barricade", Dead(15, 400, 400), false, false},
        {"kind 10 blown up at the barricade", Dead(10, 400, 400), false, true},
    };
    for (const Case& c : cases) {
        KillLedger ledger({{1, 5}, {1, 99}, {15, 30}, {10, 8}}, 10);
        const KillRecord record = ledger.ZombieDead(c.zombie, c.heroDead);
        EXPECT_EQ(record.goldPaid, c.paid) << c.name;
        EXPECT_EQ(ledger.KilledCount(), 1) << c.name;  // every kill counts
        if (c.paid) {
            // The text shows the running total, which equals the single payment here because the
            // ledger is new.
            EXPECT_EQ(record.goldText, std::to_string(ledger.GoldEarned())) << c.name;
        } else {
            EXPECT_EQ(ledger.GoldEarned(), 0) << c.name;
        }
    }
    KillLedger ledger({{1, 5}, {1, 99}}, 10);
    ledger.ZombieDead(Dead(1), false);
    // Two kills at 5 each. The second group of the same kind, worth 99, is not reached even on the
    // second kill.
    EXPECT_EQ(ledger.ZombieDead(Dead(1), false).goldEarned, 10);
}

// The flag in the record can differ from the one on the zombie: a head shot on kind 5 or 6 is
// recorded as an ordinary kill.
TEST(KillLedger, KindsFiveAndSixNeverLoseTheirHeads) {
    KillLedger ledger({}, 10);
    EXPECT_TRUE(ledger.ZombieDead(Dead(1, 100, 400, true), false).headShot);
    EXPECT_FALSE(ledger.ZombieDead(Dead(5, 100, 400, true), false).headShot);
    EXPECT_FALSE(ledger.ZombieDead(Dead(6, 100, 400, true), false).headShot);
}

}  // namespace
}  // namespace combat
