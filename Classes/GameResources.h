#pragma once

#include "Classes/GlobleInfo.h"

// The sprite sheets a level draws from: the effects every level uses, and the walk, attack and
// death sheets of the kinds the level brings. Loaded into the sprite-frame cache before the game
// scene is built; a sheet already loaded is not read again.
class GameResources {
public:
    static void loadGameResources(const _GlobleInfo& level);
};
