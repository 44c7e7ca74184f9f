/*
 * Tables the decision on how a killed zombie is shown: as a corpse that sheds pieces, as a burst,
 * or as a boss with its own ending. The plan is a plain value computed from the kind, the head
 * shot flag and the position, so nothing has to be set up or drawn. A second function turns a
 * piece's index into its picture name, and the last test covers how those names repeat.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/combat/CorpsePlan.h"

namespace combat {
namespace {

TEST(CorpsePlan, HowEachKindComesApart) {
    struct Case {
        const char* name;
        int kind;
        bool headShot;
        float x;
        CorpsePlan::Shape shape;
        std::string frame;
        int pieces;
        int burst;
        bool splash;
        bool neck;
        bool falls;
        // Zero means no burst after the corpse; the two kinds that have one use different numbers.
        int finalBurst;
    };
    using S = CorpsePlan::Shape;
    const Case cases[] = {
        {"body kill", 1, false, 100, S::kCorpse, "zombie_dead_1_2.png", 10, 3, true, false, true,
         0},
        {"head kill", 1, true, 100, S::kCorpse, "zombie_dead_1_1.png", 5, 0, false, true, true, 0},
        {"kind 5 keeps its head", 5, true, 100, S::kCorpse, "zombie_dead_5_1.png", 5, 0, false,
         false, false, 0},
        {"flying kinds burst", 8, true, 100, S::kBurst, "", 0, 4, true, false, false, 0},
        {"spitters burst", 12, false, 100, S::kBurst, "", 0, 4, true, false, false, 0},
        {"bosses die their own way", 17, false, 100, S::kBoss, "", 0, 0, false, false, false, 0},
        {"kind 10 shot on its way", 10, false, 399, S::kCorpse, "zombie_dead_10_2.png", 10, 3, true,
         false, true, 0},
        {"kind 10 blown up at the barricade", 10, false, 400, S::kCorpse, "zombie_dead_10_2.png",
         10, 3, true, false, false, 5},
        {"kind 15 bursts after its fall", 15, false, 400, S::kCorpse, "zombie_dead_15_2.png", 10, 3,
         true, false, true, 6},
    };
    for (const Case& c : cases) {
        // The last argument is the x where the zombie's walk ends. Kind 10 at 399 still falls like
        // others, while at 400 it has arrived, so it stays up and gets its final burst.
        const CorpsePlan plan = PlanCorpse(c.kind, c.headShot, {c.x, 150}, 20, 100, 400);
        EXPECT_EQ(plan.shape, c.shape) << c.name;
        EXPECT_EQ(plan.corpseFrame, c.frame) << c.name;
        EXPECT_EQ(plan.pieces, c.pieces) << c.name;
        EXPECT_EQ(plan.bloodBurst, c.burst) << c.name;
        EXPECT_EQ(plan.screenSplash, c.splash) << c.name;
        EXPECT_EQ(plan.neckSpray, c.neck) << c.name;
        EXPECT_EQ(plan.falls, c.falls) << c.name;
        EXPECT_EQ(plan.finalBurst, c.finalBurst) << c.name;
    }
}

TEST(CorpsePlan, AHeadKillSpraysFromTheNeckAndThrowsSmallPieces) {
    const CorpsePlan plan = PlanCorpse(3, true, {100, 150}, 20, 100, 400);
    // The corpse's lower edge is 20 and its height 100, so the spray sits at 20 + 0.9 * 100 = 110.
    // The zombie's own y of 150 does not enter.
    EXPECT_TRUE(plan.neckSprayAt.fuzzyEquals({105, 110}));  // 5 right, 0.9 of the corpse up
    // Half size needs both a head kill and a kind that allows it: kind 6 with a head shot and kind
    // 3 without one keep full size.
    EXPECT_EQ(plan.pieceScale, 0.5f);
    EXPECT_EQ(PlanCorpse(6, true, {100, 150}, 20, 100, 400).pieceScale, 1.0f);
    EXPECT_EQ(PlanCorpse(3, false, {100, 150}, 20, 100, 400).pieceScale, 1.0f);
}

// The number is the index modulo one less than the count, plus one. Index 9 of 10 gives 9 % 9 + 1
// = 1, and index 7 with a count of 5 gives 7 % 4 + 1 = 4.
TEST(CorpsePlan, PiecesAreNumberedFromOneBelowTheirCount) {
    EXPECT_EQ(CorpsePieceFrame(0, 10), "zombie_dead_0_1.png");
    EXPECT_EQ(CorpsePieceFrame(8, 10), "zombie_dead_0_9.png");
    EXPECT_EQ(CorpsePieceFrame(9, 10), "zombie_dead_0_1.png");
    EXPECT_EQ(CorpsePieceFrame(7, 5), "zombie_dead_0_4.png");
}

}  // namespace
}  // namespace combat
