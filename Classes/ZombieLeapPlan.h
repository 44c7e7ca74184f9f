#pragma once

#include <array>

// The leaping boss covers its road in whole leaps of its speed in points, so it stops at the
// last whole leap short of (or at) the end of its walk and attacks from there.
struct ZombieLeapPlan {
    static constexpr float kFrameDelay = 0.18f;
    // The move of one leap runs alongside the second animation.
    static constexpr float kLeapMoveSeconds = 0.72f;

    static constexpr std::array<const char*, 3> kCrouchFrames = {"boss_2002.png", "boss_2003.png",
                                                                 "boss_2004.png"};
    static constexpr std::array<const char*, 4> kFlightFrames = {"boss_2005.png", "boss_2006.png",
                                                                 "boss_2007.png", "boss_2008.png"};
    // There is no frame numbered 10.
    static constexpr std::array<const char*, 5> kLandingFrames = {
        "boss_2009.png", "boss_20011.png", "boss_20012.png", "boss_20013.png", "boss_20014.png"};
    static constexpr const char* kStandingFrame = "boss_2001.png";

    unsigned leaps = 0;
    // Points to the right per leap.
    float leapDistance = 0.0f;

    static ZombieLeapPlan plan(float endX, int speed);

    // Seconds of one leap: the three animations one after another.
    static float leapSeconds();
    // Where the boss stands once it has made every leap.
    float finalX() const { return static_cast<float>(leaps) * leapDistance; }
};
