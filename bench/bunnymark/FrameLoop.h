#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "bench/bunnymark/RunSettings.h"

namespace bunnymark {

// Every runner advances its bunnies by the same fixed step, whatever the wall clock does, so that
// all of them draw the same frames.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Runs the warm-up frames, then times the measured ones; drawFrame(n) draws and presents frame
// n, whose bunnies stand where they are n steps after the start. The wall time is the median
// frame, so that a frame the scheduler took the CPU away from does not move it; the CPU time is
// that of the whole process (llvmpipe's threads too) per frame.
struct FrameTimes {
    double wallMilliseconds = 0.0;
    double cpuMilliseconds = 0.0;
};

inline double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename DrawFrame>
FrameTimes timeFrames(const RunSettings& settings, DrawFrame&& drawFrame) {
    using Clock = std::chrono::steady_clock;
    for (int frame = 1; frame <= settings.warmupFrames; ++frame) {
        drawFrame(frame);
    }
    const double cpuStart = processCpuMilliseconds();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(settings.measuredFrames));
    for (int i = 1; i <= settings.measuredFrames; ++i) {
        const Clock::time_point start = Clock::now();
        drawFrame(settings.warmupFrames + i);
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        times.push_back(elapsed.count());
    }
    const double cpu = (processCpuMilliseconds() - cpuStart) / settings.measuredFrames;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return {*middle, cpu};
}

}  // namespace bunnymark
