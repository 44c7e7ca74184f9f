#pragma once

#include <string>

// How one level went for the bot.
struct LevelOutcome {
    bool opened = false;  // false: the level or the weapon table was refused (problem says why)
    bool won = false;
    // Why the level was lost or could not be played; empty for a win.
    std::string problem;
    int heroHp = 0;
    int heroMaxHp = 0;
    // Seconds of play from the level's first frame to the win or the hero's death.
    double seconds = 0.0;
    int goldEarned = 0;
    int killed = 0;
    int zombies = 0;
    int grenadesFired = 0;
    int rocketsFired = 0;
};
