#pragma once

#include "Classes/RandomSource.h"
#include "engine/base/Point.h"

// Where a zombie walks: its lane on one of the two roads, where the walk ends, and how deep it
// is drawn. A zombie keeps its lane's y for life and walks only along x, from x = 0.
class ZombiePath {
public:
    struct EndOfWalk {
        engine::Point endPoint;
        // 800 - lane y: a zombie lower on the screen is drawn in front.
        int zOrder = 0;
        int laneY = 0;
    };

    // Depth of the leaping boss, which is drawn behind every walking zombie.
    static constexpr int kLeapingBossDepth = 50;

    // road 1 is the lower road (lanes 0 ... 63), anything else the upper one (176 ... 207);
    // heroX is where the hero sprite stands now. Lanes of ordinary zombies are drawn at random.
    static EndOfWalk GetPointofEnd(int road, int attackType, int range, bool isBoss, int kind,
                                   float heroX, RandomSource& random);

    // The depth a zombie's sprite is added at.
    static int spriteDepth(int kind, int zOrder);
};
