/*
 * Turns a parsed property list into a level, or into a failure whose message names the file and
 * the place. The checks go from the outside in: root, "data", the header values, the group array,
 * then each group. The first problem ends the reading, so a half-filled level is never returned.
 * Values are judged by LevelValidator only after every group has been read.
 */
#include "Classes/LevelFileReader.h"

#include <cstdio>

#include "Classes/LevelValidator.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

// The group's values in _ZombieInfo's field order; a missing key is reported, not read as 0,
// because it is a broken file rather than a deliberate value.
bool readGroup(const engine::Dictionary& entry, _ZombieInfo& group, const char*& missingKey) {
    // The pointers must stand in the same order as kGroupKeys, or values land in the wrong fields.
    // The array takes its size from the keys, so a key added there without a field here would
    // leave a null pointer for the loop to write through.
    std::array<int*, LevelFileReader::kGroupKeys.size()> fields = {
        &group.zombie_index, &group.hp,     &group.count,       &group.image_index,
        &group.road_index,   &group.order,  &group.attack_type, &group.immunity_num,
        &group.displacement, &group.damage, &group.range,       &group.frequency,
        &group.speed,        &group.gold};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const char* key = LevelFileReader::kGroupKeys[k];
        if (!entry.objectForKey(key)) {
            // Fields before this one are already filled, so the caller has to discard the group.
            missingKey = key;
            return false;
        }
        *fields[k] = entry.intForKey(key);
    }
    return true;
}

}  // namespace

// Scene 2, stage 3 gives "L_2_3.plist". Even two ints of 11 characters each need only 32 bytes
// with the terminator.
std::string LevelFileReader::fileName(int scene, int stage) {
    char name[48];
    std::snprintf(name, sizeof name, "L_%d_%d.plist", scene, stage);
    return name;
}

// fileName serves only to label messages; nothing is opened here.
LoadResult<_GlobleInfo> LevelFileReader::ReadData_Plist(const engine::Dictionary* root,
                                                        const std::string& fileName) {
    using Result = LoadResult<_GlobleInfo>;
    if (!root) {
        return Result::failure(fileName + ": the file is missing or is not a property list");
    }
    const engine::Dictionary* data = root->dictionaryForKey("data");
    if (!data) {
        return Result::failure(fileName + ": there is no \"data\" dictionary");
    }
    for (const char* key : {"hero_hp", "time_interval"}) {
        if (!data->objectForKey(key)) {
            return Result::failure(fileName + ": \"data\" has no " + quoted(key));
        }
    }
    const engine::Array* groups = data->arrayForKey("zombie_info");
    if (!groups) {
        return Result::failure(fileName + ": \"data\" has no \"zombie_info\" array");
    }

    _GlobleInfo level;
    level.heroHp = data->intForKey("hero_hp");
    level.levelSpawnTimeMs = data->intForKey("time_interval");
    level.zombieInfos.reserve(groups->count());
    for (std::size_t n = 0; n < groups->count(); ++n) {
        // The index in messages counts from 0, so zombie_info[0] is the first group.
        const std::string where = fileName + ": zombie_info[" + std::to_string(n) + "]";
        // The cast gives null for an entry of any other type, which is then reported instead of
        // being read as a dictionary.
        const auto* entry = dynamic_cast<const engine::Dictionary*>(groups->objectAtIndex(n));
        if (!entry) {
            return Result::failure(where + " is not a dictionary");
        }
        _ZombieInfo group;
        const char* missingKey = nullptr;
        if (!readGroup(*entry, group, missingKey)) {
            return Result::failure(where + " has no " + quoted(missingKey));
        }
        level.zombieInfos.push_back(group);
    }

    // So far only the presence of keys has been tested; a 0 written in the file gets this far and
    // is left to the validator.
    if (auto problem = LevelValidator::check(level, fileName)) {
        return Result::failure(std::move(*problem));
    }
    return Result::success(std::move(level));
}
