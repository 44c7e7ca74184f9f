#pragma once

#include <string>

#include "bench/common/RunResult.h"

namespace benchdriver {

// What every measured run has, whatever it draws: its window, its renderer and its frames.
struct FrameRunSettings {
    Backend backend = Backend::OpenGl;
    int width = 0;
    int height = 0;
    int warmupFrames = 30;
    int measuredFrames = 0;
    // When set, the frame after the measured ones is written here as a PNG to look at.
    std::string snapshotPath;
};

}  // namespace benchdriver
