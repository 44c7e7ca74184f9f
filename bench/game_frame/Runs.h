#pragma once

#include <string>

#include "bench/bunnymark/RunSettings.h"

namespace gameframe {

// The bunnymark's renderer choice and run report serve here too.
using bunnymark::Backend;
using bunnymark::RunResult;

// What one measured run draws: the game's window and level, and how many frames.
struct RunSettings {
    Backend backend = Backend::OpenGl;
    int width = 960;
    int height = 640;
    // 0-based, as the game counts them.
    int chapter = 4;
    int level = 1;
    unsigned seed = 11;
    int warmupFrames = 30;
    int measuredFrames = 600;
    // When set, the frame after the measured ones is written here as a PNG to look at.
    std::string snapshotPath;
};

// The game: the level played by the bot with a fixed seed, its logic run undrawn up to the
// final wave, then the measured frames drawn and presented by the director as in play.
RunResult runGame(const RunSettings& settings);

// The reference: the level's background picture copied opaque over the whole window once a
// frame, scaled as the game scales it, with the same renderer, and presented.
RunResult runScreenCopy(const RunSettings& settings);

// The picture behind the level's field, as a resource name.
std::string backgroundPicture(int chapter);

}  // namespace gameframe
