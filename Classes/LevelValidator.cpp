#include "Classes/LevelValidator.h"

#include <climits>

#include "Classes/DesignArea.h"
#include "Classes/SpawnSchedule.h"
#include "Classes/ZombieWalkTable.h"

namespace {

struct Bounds {
    int low;
    int high;
};

struct GroupRule {
    const char* key;
    int _ZombieInfo::*field;
    Bounds bounds;
};

constexpr int kFieldWidth = static_cast<int>(DesignArea::W);

// The hero's HP bar divides by hero_hp.
constexpr Bounds kHeroHp = {1, INT_MAX};

// Kinds index the walk table and kindMaxHp; a zombie's HP bar divides by its kind's hp; a
// walk at speed 0 would never end; a range beyond the field's width, or below 0, would end the
// walk off the field; below 20 ms an attack cycle of up to 20 frames has frames of no length;
// a negative damage would heal the hero, a negative gold take coins for a kill and a negative
// displacement pull a zombie forward on a hit.
constexpr GroupRule kGroupRules[] = {
    {"zombie_index",
     &_ZombieInfo::zombie_index,
     {ZombieWalkTable::kFirstKind, ZombieWalkTable::kLastKind}},
    {"hp", &_ZombieInfo::hp, {1, INT_MAX}},
    {"count", &_ZombieInfo::count, {0, LevelValidator::kMaxZombies}},
    {"road_index", &_ZombieInfo::road_index, {1, 2}},
    {"attack_type", &_ZombieInfo::attack_type, {1, 3}},
    {"displacement", &_ZombieInfo::displacement, {0, INT_MAX}},
    {"damage", &_ZombieInfo::damage, {0, INT_MAX}},
    {"range", &_ZombieInfo::range, {0, kFieldWidth}},
    {"frequency", &_ZombieInfo::frequency, {20, INT_MAX}},
    {"speed", &_ZombieInfo::speed, {1, INT_MAX}},
    {"gold", &_ZombieInfo::gold, {0, INT_MAX}},
};

bool within(int value, const Bounds& bounds) {
    return value >= bounds.low && value <= bounds.high;
}

std::string outOfBounds(const char* key, int value, const Bounds& bounds) {
    std::string allowed = std::to_string(bounds.low);
    allowed += bounds.high == INT_MAX ? " or more" : " to " + std::to_string(bounds.high);
    return std::string(key) + " " + std::to_string(value) + "; allowed " + allowed;
}

}  // namespace

std::optional<std::string> LevelValidator::check(const _GlobleInfo& level,
                                                 const std::string& fileName) {
    if (!within(level.heroHp, kHeroHp)) {
        return fileName + ": \"data\" has " + outOfBounds("hero_hp", level.heroHp, kHeroHp);
    }
    long long total = 0;
    for (std::size_t n = 0; n < level.zombieInfos.size(); ++n) {
        const _ZombieInfo& group = level.zombieInfos[n];
        for (const GroupRule& rule : kGroupRules) {
            const int value = group.*rule.field;
            if (!within(value, rule.bounds)) {
                return fileName + ": zombie_info[" + std::to_string(n) + "] has " +
                       outOfBounds(rule.key, value, rule.bounds);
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
