#pragma once

#include <vector>

#include "Classes/GlobleInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Texture2D.h"

// The sprite sheets a level draws from: the effects every level uses, and the walk, attack and
// death sheets of the kinds the level brings. Loaded into the sprite-frame cache before the game
// scene is built; a sheet already loaded is not read again.
class GameResources {
public:
    static void loadGameResources(const _GlobleInfo& level);
    // Decodes the single pictures a fight shows only when something happens in it (barricade
    // damage, the low-health warning, shots, coins, banners), so that the first of each does
    // not stall a frame; the caller holds them for as long as the level runs.
    static std::vector<engine::RefPtr<engine::Texture2D>> preloadPictures();
};
