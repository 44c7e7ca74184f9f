/*
 * Turns a level's zombie groups into a timed queue: groups become one record per zombie, the
 * records are shuffled, a marked one may be moved to the closing place, and start times are
 * stamped on. The queue is read from its back, so each step counts positions from the end. All
 * shuffle draws come before the time draws, so changing that order changes the level a given seed
 * produces.
 */
#include "Classes/SpawnSchedule.h"

#include <utility>

SpawnSchedule SpawnSchedule::build(const _GlobleInfo& level, RandomSource& random) {
    Expansion expansion = expandGroups(level.zombieInfos);
    SpawnSchedule schedule;
    schedule.kindMaxHp = expansion.kindMaxHp;
    // Counted from the records rather than summed from the groups, so that the queue and the
    // count can never disagree.
    schedule.totalZombies = static_cast<int>(expansion.working.size());
    // Integer division: a remainder would belong to no wave and never start, which is why the
    // total must be a multiple of three.
    schedule.zombiesPerWave = schedule.totalZombies / kWaveCount;
    schedule.spawnQueue = shuffle(std::move(expansion.working), random);
    // Must precede assignSpawnTimes: times belong to places in the queue, and a later swap would
    // carry them along with the records.
    if (expansion.lastZombieFlag) {
        moveLastZombieToFront(schedule.spawnQueue);
    }
    schedule.waveDurationMs = waveDurations(level.levelSpawnTimeMs);
    assignSpawnTimes(schedule.spawnQueue, schedule.zombiesPerWave, schedule.waveDurationMs, random);
    return schedule;
}

SpawnSchedule::Expansion SpawnSchedule::expandGroups(const std::vector<_ZombieInfo>& groups) {
    Expansion expansion;
    for (const _ZombieInfo& group : groups) {
        if (group.order == 2) {
            expansion.lastZombieFlag = true;
        }
        if (group.zombie_index >= 0 && group.zombie_index < kKindSlots) {
            expansion.kindMaxHp[static_cast<std::size_t>(group.zombie_index)] = group.hp;
        }
        for (int n = 0; n < group.count; ++n) {
            expansion.working.push_back(_zombiedata::fromGroup(group));
        }
    }
    return expansion;
}

std::vector<_zombiedata> SpawnSchedule::shuffle(std::vector<_zombiedata> working,
                                                RandomSource& random) {
    const int total = static_cast<int>(working.size());
    std::vector<_zombiedata> queue;
    queue.reserve(working.size());
    for (int n = 0; n < total; ++n) {
        const auto r = static_cast<std::size_t>(random.below(total - n));
        queue.push_back(working[r]);
        // The last undrawn record fills the gap. From A B C, drawing 0 takes A and leaves C B to
        // draw from.
        working[r] = working[static_cast<std::size_t>(total - 1 - n)];
    }
    return queue;
}

void SpawnSchedule::moveLastZombieToFront(std::vector<_zombiedata>& queue) {
    for (std::size_t k = 0; k < queue.size(); ++k) {
        if (queue[k].order == 2) {
            std::swap(queue[k], queue[0]);
            return;
        }
    }
}

std::array<int, SpawnSchedule::kWaveCount> SpawnSchedule::waveDurations(int levelSpawnTimeMs) {
    const double total = levelSpawnTimeMs;
    // Truncation may lose a few milliseconds: 10001 gives 4100, 3300 and 2600.
    return {static_cast<int>(total * 0.41), static_cast<int>(total * 0.33),
            static_cast<int>(total * 0.26)};
}

void SpawnSchedule::assignSpawnTimes(std::vector<_zombiedata>& queue, int zombiesPerWave,
                                     const std::array<int, kWaveCount>& durations,
                                     RandomSource& random) {
    const int total = static_cast<int>(queue.size());
    for (int wave = 0; wave < kWaveCount; ++wave) {
        const int duration = durations[static_cast<std::size_t>(wave)];
        for (int j = 0; j < zombiesPerWave; ++j) {
            const int position = wave * zombiesPerWave + j;
            if (position >= total) {
                return;
            }
            int spawnTimeMs;
            if (j == 0) {
                // Tested first, so a wave's only zombie starts at 0, not at the end.
                spawnTimeMs = 0;
            } else if (j == zombiesPerWave - 1) {
                spawnTimeMs = duration;
            } else {
                // For a duration of 4100 this gives 100 to 4099.
                spawnTimeMs = 100 + random.below(duration - 100);
            }
            queue[static_cast<std::size_t>(total - 1 - position)].spawnTimeMs = spawnTimeMs;
        }
    }
}
