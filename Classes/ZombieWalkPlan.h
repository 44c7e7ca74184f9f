#pragma once

#include "Classes/ZombieWalkLook.h"

// The timing of one zombie's walk from x = 0 to the end of its walk: how long it takes and how
// often its walk animation repeats so that the animation lasts at least as long as the walk.
struct ZombieWalkPlan {
    float walkTime = 0.0f;
    float delayPerFrame = 0.0f;
    unsigned repeatCount = 1;

    // An end at or behind the start gives no walk and one round of the animation.
    static ZombieWalkPlan plan(const ZombieWalkLook& look, float endX, int speed);
};
