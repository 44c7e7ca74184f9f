#pragma once

#include <string>
#include <vector>

#include "engine/platform/ApplicationDelegate.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

// The desktop run loop: opens the window, puts the SDL back ends in place, launches the game
// and then, frame by frame, hands SDL's events to the director's touch and keypad dispatchers
// (the ones layers and menus register with) and to the life cycle, runs the
// director with the real time that passed and waits out the rest of the frame interval. A
// minimised window runs no frames; F11 switches full-screen mode and F3 shows or hides the frame
// statistics over the game. Closing the window or
// Director::end() ends the loop.
class SdlApplication {
public:
    struct Options {
        SdlWindowOptions window;
        std::vector<std::string> resourceDirs;
        // Stop after this many frames; 0 runs until the window closes.
        int frames = 0;
        // Written from the last frame before it is presented; needs frames.
        std::string screenshotPath;
        // When set, the frame statistics of every frame go here as CSV.
        std::string statsPath;
    };

    explicit SdlApplication(ApplicationDelegate& application) : application_(application) {}

    // 0 after a clean end; 1 when SDL, the window or the game's launch failed, the screenshot
    // could not be written, or there is no display to run on without a frame limit.
    int run(const Options& options);

private:
    ApplicationDelegate& application_;
};

}  // namespace engine
