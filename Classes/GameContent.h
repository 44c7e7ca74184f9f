#pragma once

#include <string>

#include "Classes/GlobleInfo.h"
#include "Classes/LoadResult.h"
#include "Classes/WeaponCatalog.h"

namespace engine {
class Dictionary;
}

// The content files the game scene reads, found through the engine's file utilities and read
// with its property-list reader.
class GameContent {
public:
    // The level of scene (chapter) and stage, both 0-based, checked for every rule play needs.
    static LoadResult<_GlobleInfo> readLevel(int scene, int stage);
    static LoadResult<WeaponCatalog> readWeaponCatalog();

    // The root dictionary of the file, or null with the reason in problem: the file is missing,
    // or is not a property list whose root is a dictionary. Autoreleased.
    static engine::Dictionary* readDictionary(const std::string& fileName, std::string& problem);
};
