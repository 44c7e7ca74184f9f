/*
 * Splits a walk into whole leaps, dropping the remainder: an end at 500 with speed 120 gives 4
 * leaps, stopping at 480.
 */
#include "Classes/ZombieLeapPlan.h"

ZombieLeapPlan ZombieLeapPlan::plan(float endX, int speed) {
    ZombieLeapPlan leap;
    // Also keeps the division below from a zero divisor.
    if (speed <= 0 || endX <= 0.0f) {
        return leap;
    }
    leap.leapDistance = static_cast<float>(speed);
    leap.leaps = static_cast<unsigned>(endX / leap.leapDistance);
    return leap;
}

float ZombieLeapPlan::leapSeconds() {
    const auto frames = kCrouchFrames.size() + kFlightFrames.size() + kLandingFrames.size();
    return static_cast<float>(frames) * kFrameDelay;
}
