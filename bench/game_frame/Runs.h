#pragma once

#include <string>

#include "bench/common/FrameRunSettings.h"
#include "bench/common/RunResult.h"

namespace gameframe {

// The driver's renderer choice and run report.
using benchdriver::Backend;
using benchdriver::RunResult;

// What one measured run draws: the game's window and level, and how many frames.
struct RunSettings : benchdriver::FrameRunSettings {
    RunSettings() {
        width = 960;
        height = 640;
        measuredFrames = 600;
    }
    // 0-based, as the game counts them.
    int chapter = 4;
    int level = 1;
    unsigned seed = 11;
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
