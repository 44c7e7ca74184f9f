#pragma once

#include <memory>
#include <string>

#include "Classes/RandomSource.h"

class GameLayer;

// Opens a level straight away, as the weapon screen does once the player starts: for the
// developer's command line and for tests that play a level without the screens before it.
class GameLauncher {
public:
    struct Launch {
        // Null when the level was refused; error then says which file and why.
        GameLayer* layer = nullptr;
        std::string error;
    };

    // chapter and level are 0-based. The game scene is pushed over the running scene, or run as
    // the first one; a refused level leaves the scenes as they were.
    static Launch playLevel(int chapter, int level);
    static Launch playLevel(int chapter, int level, std::unique_ptr<RandomSource> random);
};
