#pragma once

#include <string>

namespace bunnymark {

enum class Backend {
    Software,  // SDL's software renderer
    OpenGl,    // OpenGL, which the benchmark runs on Mesa's llvmpipe
};

// What one measured run draws and for how long.
struct RunSettings {
    Backend backend = Backend::Software;
    int sprites = 2000;
    int width = 800;
    int height = 600;
    int warmupFrames = 30;
    int measuredFrames = 240;
    // When set, the frame after the measured ones is written here as a PNG to look at.
    std::string snapshotPath;
};

struct RunResult {
    bool ok = false;
    double millisecondsPerFrame = 0.0;
    // The renderer that drew, as the driver or OpenGL names it; the error when not ok.
    std::string info;
};

}  // namespace bunnymark
