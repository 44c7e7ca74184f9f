#pragma once

#include <array>
#include <string>

#include "Classes/GlobleInfo.h"
#include "Classes/LoadResult.h"

namespace engine {
class Dictionary;
}

// Reads a level file, as the property-list reader gave it, into the level header. A level that
// is not well formed is refused with a message; nothing of it is half used.
class LevelFileReader {
public:
    // "L_<scene>_<stage>.plist", both 0-based.
    static std::string fileName(int scene, int stage);

    // root is null when the file is missing or could not be read as a property list. fileName
    // only labels the messages.
    static LoadResult<_GlobleInfo> ReadData_Plist(const engine::Dictionary* root,
                                                  const std::string& fileName);

    // The keys of one group, in the order of _ZombieInfo's fields.
    static constexpr std::array<const char*, 14> kGroupKeys = {
        "zombie_index", "hp",          "count",        "image_index",  "road_index",
        "order",        "attack_type", "immunity_num", "displacement", "damage",
        "range",        "frequency",   "speed",        "gold"};
};
