#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "bench/common/FrameRunSettings.h"
#include "bench/common/RunResult.h"

namespace benchdriver {

inline double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the warm-up frames, then times the measured ones; drawFrame(n) draws and presents frame
// n, counted from 1 over both. The wall time is the median frame, so that a frame the scheduler
// took the CPU away from does not move it; the CPU time is that of the whole process (llvmpipe's
// threads too) per frame.
template <typename DrawFrame>
RunResult timeFrames(const FrameRunSettings& settings, DrawFrame&& drawFrame) {
    using Clock = std::chrono::steady_clock;
    const int warmupFrames = settings.warmupFrames;
    const int measuredFrames = settings.measuredFrames;
    for (int frame = 1; frame <= warmupFrames; ++frame) {
        drawFrame(frame);
    }
    const double cpuStart = processCpuMilliseconds();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(measuredFrames));
    for (int i = 1; i <= measuredFrames; ++i) {
        const Clock::time_point start = Clock::now();
        drawFrame(warmupFrames + i);
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        times.push_back(elapsed.count());
    }
    RunResult result;
    result.ok = true;
    result.cpuMillisecondsPerFrame = (processCpuMilliseconds() - cpuStart) / measuredFrames;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    result.millisecondsPerFrame = *middle;
    return result;
}

}  // namespace benchdriver
