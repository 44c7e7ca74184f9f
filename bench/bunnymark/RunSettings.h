#pragma once

#include <string>
#include <utility>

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
    // Window pixels a point of the field takes in each direction: at 2 the field is a quarter of
    // the window's points, every bunny drawn twice its size, as the game draws at 960 x 640.
    int scale = 1;
    int warmupFrames = 30;
    int measuredFrames = 240;
    int fieldWidth() const { return width / scale; }
    int fieldHeight() const { return height / scale; }
    // When set, the frame after the measured ones is written here as a PNG to look at.
    std::string snapshotPath;
};

struct RunResult {
    bool ok = false;
    // The median frame on the wall clock, and the process's CPU time a frame.
    double millisecondsPerFrame = 0.0;
    double cpuMillisecondsPerFrame = 0.0;
    // The renderer that drew, as the driver or OpenGL names it; the error when not ok.
    std::string info;

    static RunResult failure(std::string reason) {
        RunResult result;
        result.info = std::move(reason);
        return result;
    }
};

}  // namespace bunnymark
