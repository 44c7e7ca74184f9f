#pragma once

#include <string>
#include <vector>

#include "engine/platform/ApplicationDelegate.h"

namespace engine {

// Runs the game with no display and no sound device: the director steps exactly one frame
// interval at a time, so a run is the same every time. Only the last frame is drawn, with SDL's
// software renderer into memory, and only when it is to be written as a PNG: the frames before
// it cost what the logic costs. Labels still rasterise; sounds and message boxes only reach
// their journals.
class HeadlessApplication {
public:
    struct Options {
        int width = 960;
        int height = 640;
        int frames = 1;
        // Empty writes no picture.
        std::string screenshotPath;
        // When set, the frame statistics of every frame go here as CSV.
        std::string statsPath;
        std::vector<std::string> resourceDirs;
    };

    explicit HeadlessApplication(ApplicationDelegate& application) : application_(application) {}

    // 0 when the game launched, ran its frames and the picture (if asked for) was written.
    int run(const Options& options);

private:
    ApplicationDelegate& application_;
};

}  // namespace engine
