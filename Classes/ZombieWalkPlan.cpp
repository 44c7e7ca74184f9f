/*
 * Derives a walk's duration, frame delay and animation repeats from its length and speed.
 */
#include "Classes/ZombieWalkPlan.h"

#include <algorithm>

ZombieWalkPlan ZombieWalkPlan::plan(const ZombieWalkLook& look, float endX, int speed) {
    ZombieWalkPlan walk;
    if (speed <= 0) {
        return walk;
    }
    const auto perSecond = static_cast<float>(speed);
    walk.walkTime = std::max(0.0f, endX / perSecond);
    walk.delayPerFrame = look.delayConstant / perSecond;
    const float roundTime = static_cast<float>(look.frameCount) * walk.delayPerFrame;
    if (roundTime > 0.0f) {
        // The 1 added before truncation covers the last part round: 400 points at speed 40 take 10
        // s, rounds of 0.35 s give 28.57 + 1, cut to 29.
        walk.repeatCount = static_cast<unsigned>(walk.walkTime / roundTime + 1.0f);
    }
    return walk;
}
