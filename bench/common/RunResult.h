#pragma once

#include <string>
#include <utility>

namespace benchdriver {

enum class Backend {
    Software,  // SDL's software renderer
    OpenGl,    // OpenGL, which the benchmarks run on Mesa's llvmpipe
};

// What one measured run reports to the driver.
struct RunResult {
    bool ok = false;
    // The median frame on the wall clock, and the process's CPU time a frame.
    double millisecondsPerFrame = 0.0;
    double cpuMillisecondsPerFrame = 0.0;
    // The renderer that drew, as the driver or OpenGL names it, and what the run adds about its
    // frames; the error when not ok.
    std::string info;

    static RunResult failure(std::string reason) {
        RunResult result;
        result.info = std::move(reason);
        return result;
    }
};

}  // namespace benchdriver
