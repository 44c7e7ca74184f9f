#pragma once

#include <chrono>

#include "bench/bunnymark/RunSettings.h"

namespace bunnymark {

// Every runner advances its bunnies by the same fixed step, whatever the wall clock does, so that
// all of them draw the same frames.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Runs the warm-up frames, then times the measured ones; drawFrame(n) draws and presents frame
// n, whose bunnies stand where they are n steps after the start. Milliseconds per frame.
template <typename DrawFrame>
double timeFrames(const RunSettings& settings, DrawFrame&& drawFrame) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    const int total = settings.warmupFrames + settings.measuredFrames;
    for (int frame = 1; frame <= total; ++frame) {
        if (frame == settings.warmupFrames + 1) {
            start = Clock::now();
        }
        drawFrame(frame);
    }
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count() / settings.measuredFrames;
}

}  // namespace bunnymark
