#include "Classes/LevelValidator.h"

#include <climits>

#include "Classes/SpawnSchedule.h"

namespace {

struct GroupRule {
    const char* key;
    int _ZombieInfo::*field;
    int low;
    int high;
};

// Kinds index the walk table and kindMaxHp; a speed of 0 would make a walk last forever; a
// range beyond the field's width would put the end of the walk off the field.
constexpr GroupRule kGroupRules[] = {
    {"zombie_index", &_ZombieInfo::zombie_index, 1, 17},
    {"road_index", &_ZombieInfo::road_index, 1, 2},
    {"attack_type", &_ZombieInfo::attack_type, 1, 3},
    {"count", &_ZombieInfo::count, 0, LevelValidator::kMaxZombies},
    {"speed", &_ZombieInfo::speed, 1, INT_MAX},
    {"range", &_ZombieInfo::range, -480, 480},
};

std::string allowedRange(const GroupRule& rule) {
    if (rule.high == INT_MAX) {
        return std::to_string(rule.low) + " or more";
    }
    return std::to_string(rule.low) + " to " + std::to_string(rule.high);
}

}  // namespace

std::optional<std::string> LevelValidator::check(const _GlobleInfo& level,
                                                 const std::string& fileName) {
    long long total = 0;
    for (std::size_t n = 0; n < level.zombieInfos.size(); ++n) {
        const _ZombieInfo& group = level.zombieInfos[n];
        for (const GroupRule& rule : kGroupRules) {
            const int value = group.*rule.field;
            if (value < rule.low || value > rule.high) {
                return fileName + ": zombie_info[" + std::to_string(n) + "] has " + rule.key + " " +
                       std::to_string(value) + "; allowed " + allowedRange(rule);
            }
        }
        total += group.count;
    }
    if (total <= 0 || total % SpawnSchedule::kWaveCount != 0) {
        return fileName + ": the level has " + std::to_string(total) +
               " zombies; the total must be a positive multiple of three";
    }
    if (total > kMaxZombies) {
        return fileName + ": the level has " + std::to_string(total) + " zombies; at most " +
               std::to_string(kMaxZombies) + " are allowed";
    }
    const auto durations = SpawnSchedule::waveDurations(level.levelSpawnTimeMs);
    for (std::size_t wave = 0; wave < durations.size(); ++wave) {
        if (durations[wave] <= 100) {
            return fileName + ": time_interval " + std::to_string(level.levelSpawnTimeMs) +
                   " makes wave " + std::to_string(wave + 1) + " last " +
                   std::to_string(durations[wave]) + " ms; every wave must last more than 100 ms";
        }
    }
    return std::nullopt;
}
