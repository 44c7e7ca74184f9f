#pragma once

#include <string>
#include <vector>

#include "Classes/ZombieInfo.h"
#include "engine/base/Dictionary.h"

namespace gametest {

// An ordinary road-1 walker; tests change what they look at.
_ZombieInfo walker(int count, int kind = 1);

// The dictionary the property-list reader makes of a level file, every value as text.
engine::Dictionary* levelDictionary(int heroHp, int timeInterval,
                                    const std::vector<_ZombieInfo>& groups);

}  // namespace gametest
