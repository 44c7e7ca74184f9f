#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "bench/game_frame/Runs.h"

namespace gameframe {

inline double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the warm-up frames, then times the measured ones into the result. The wall time is the
// median frame, so that a frame the scheduler took the CPU away from does not move it; the CPU
// time is that of the whole process (llvmpipe's threads too) per frame.
template <typename Frame>
void timeFrames(const RunSettings& settings, Frame&& frame, RunResult& result) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < settings.warmupFrames; ++i) {
        frame();
    }
    const double cpuStart = processCpuMilliseconds();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(settings.measuredFrames));
    for (int i = 0; i < settings.measuredFrames; ++i) {
        const Clock::time_point start = Clock::now();
        frame();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        times.push_back(elapsed.count());
    }
    result.cpuMillisecondsPerFrame =
        (processCpuMilliseconds() - cpuStart) / settings.measuredFrames;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    result.millisecondsPerFrame = *middle;
    result.ok = true;
}

}  // namespace gameframe
