/*
 * Chooses where a zombie's walk ends, along with its lane height and drawing depth. Each road has
 * its own formula: a base x less the zombie's range, plus a shift that shrinks as the lane gets
 * higher. Ordinary zombies get a random lane, while bosses have fixed ones.
 */
#include "Classes/ZombiePath.h"

#include "Classes/DesignArea.h"
#include "Classes/ZombieWalkTable.h"

namespace {

constexpr double W = DesignArea::W;
constexpr double H = DesignArea::H;
constexpr int kBossOfTheMiddleLane = 13;
constexpr int kDepthBase = 800;

ZombiePath::EndOfWalk lowerRoad(int attackType, int range, bool isBoss, int kind, float heroX,
                                RandomSource& random) {
    // Attack type 2 stops a fixed distance from the hero; 1 and 3 at a fixed x of the field.
    int baseX = attackType == 2 ? static_cast<int>(static_cast<double>(heroX) - range)
                                : static_cast<int>(0.65 * W - range);
    int laneY;
    // This boss also replaces the base x, so its attack type and the hero's position no longer
    // matter.
    if (isBoss && kind == kBossOfTheMiddleLane) {
        laneY = static_cast<int>(0.28 * H);
        baseX = static_cast<int>(0.75 * W - range);
    } else if (isBoss && kind == ZombieWalkTable::kLeapingBoss) {
        laneY = 0;
    } else if (isBoss) {
        laneY = static_cast<int>(0.1 * H);
    } else {
        // Only this branch draws a random number; a boss leaves the sequence untouched.
        laneY = random.below(static_cast<int>(0.2 * H));
    }
    // The road runs diagonally into the picture: lanes nearer the bottom end further right.
    const double endX = baseX + (0.38 * H - laneY) * (0.07 * W) / (0.2 * H);
    // Lane 0 gets depth 800 and higher lanes less. The shift in x is 0.133 W at lane 0 and 0.063 W
    // at 0.2 H.
    return {{static_cast<float>(endX), static_cast<float>(laneY)}, kDepthBase - laneY, laneY};
}

ZombiePath::EndOfWalk upperRoad(int range, bool isBoss, RandomSource& random) {
    const int laneY =
        static_cast<int>(0.55 * H) + (isBoss ? 0 : random.below(static_cast<int>(0.1 * H)));
    // A lane at 0.55 H ends at 0.85 W less the range, one at 0.65 H at 0.75 W less the range.
    const double endX = (0.5 * W - range) + (0.9 * H - laneY) * (0.1 * W) / (0.1 * H);
    return {{static_cast<float>(endX), static_cast<float>(laneY)}, kDepthBase - laneY, laneY};
}

}  // namespace

ZombiePath::EndOfWalk ZombiePath::GetPointofEnd(int road, int attackType, int range, bool isBoss,
                                                int kind, float heroX, RandomSource& random) {
    if (road == 1) {
        return lowerRoad(attackType, range, isBoss, kind, heroX, random);
    }
    // Every road number other than 1 lands here, and the attack type and hero position are
    // ignored.
    return upperRoad(range, isBoss, random);
}

int ZombiePath::spriteDepth(int kind, int zOrder) {
    return kind == ZombieWalkTable::kLeapingBoss ? kLeapingBossDepth : zOrder;
}
