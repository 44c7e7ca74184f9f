#pragma once

#include <string>

namespace gravelurk {

// What gravelurk was asked to do on its command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool selfCheck = false;
    bool headless = false;
    bool fullscreen = false;
    bool softwareRenderer = false;
    int width = 960;
    int height = 640;
    // 0 runs until the window closes.
    int frames = 0;
    std::string screenshotPath;
    // Where the frame statistics of every frame are written as CSV; empty writes none.
    std::string statsPath;
    // Empty uses the folder the build generated the content into.
    std::string resourceDir;
    // Where preferences and caches go; empty uses the desktop's data folder.
    std::string dataDir;
    // The game server's base address; empty uses the build's (the local server of tools/run.sh).
    std::string serverURL;
    // A two-letter language code that replaces the locale's; empty follows the locale.
    std::string language;
    // The profile file of the desktop's stand-in for the social services; empty: none.
    std::string profilePath;
    // The engine demo instead of the game, for engine work.
    bool demo = false;
    // --play C-L: chapter and level as the player counts them (from 1); 0 starts the game.
    int playChapter = 0;
    int playLevel = 0;
    // With --play: the level plays itself through the touch dispatcher.
    bool autoplay = false;
};

// False with a message for the player when an argument is unknown, lacks its value or has a
// value out of range. --help and --version only set their flags: the caller prints.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

// The --help text, listing every option parseCommandLine reads.
std::string commandLineUsage();

// "gravelurk 0.1.0", the --version line.
std::string commandLineVersion();

}  // namespace gravelurk
