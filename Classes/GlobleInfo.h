#pragma once

#include <vector>

#include "Classes/ZombieInfo.h"

// The level header as read from a level file.
struct _GlobleInfo {
    int heroHp = 0;
    // Length of the whole spawn schedule, ms.
    int levelSpawnTimeMs = 0;
    std::vector<_ZombieInfo> zombieInfos;
};
