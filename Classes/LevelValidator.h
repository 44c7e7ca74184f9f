#pragma once

#include <optional>
#include <string>

#include "Classes/GlobleInfo.h"

// The rules a level must keep for its schedule to be built and played: the game refuses a level
// that breaks one, and the content checker (tools/levelcheck) reports the same levels at build
// time under the same bounds.
class LevelValidator {
public:
    // More zombies than any level needs; the bound keeps a corrupt count from exhausting memory.
    static constexpr int kMaxZombies = 30000;

    // The first problem found, naming the file and the group, or nothing for a sound level.
    static std::optional<std::string> check(const _GlobleInfo& level, const std::string& fileName);
};
