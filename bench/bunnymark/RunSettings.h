#pragma once

#include "bench/common/FrameRunSettings.h"
#include "bench/common/RunResult.h"

namespace bunnymark {

// The driver's renderer choice and run report.
using benchdriver::Backend;
using benchdriver::RunResult;

// What one measured run draws and for how long.
struct RunSettings : benchdriver::FrameRunSettings {
    RunSettings() {
        backend = Backend::Software;
        width = 800;
        height = 600;
        measuredFrames = 240;
    }
    int sprites = 2000;
    // Window pixels a point of the field takes in each direction: at 2 the field is a quarter of
    // the window's points, every bunny drawn twice its size, as the game draws at 960 x 640.
    int scale = 1;
    int fieldWidth() const { return width / scale; }
    int fieldHeight() const { return height / scale; }
};

}  // namespace bunnymark
