#pragma once

#include <array>
#include <vector>

#include "Classes/GlobleInfo.h"
#include "Classes/RandomSource.h"
#include "Classes/ZombieData.h"

// Every zombie of a level in the order it will be started, split into three waves, each zombie
// with its start time inside its wave. Built once when the level is set up; play only reads it.
struct SpawnSchedule {
    static constexpr int kWaveCount = 3;
    // Kinds index kindMaxHp directly; level kinds are 1 ... 17.
    static constexpr int kKindSlots = 20;

    // Consumed from its end: the i-th zombie to be scheduled is entry totalZombies - 1 - i.
    std::vector<_zombiedata> spawnQueue;
    int totalZombies = 0;
    int zombiesPerWave = 0;
    // Per kind, the "hp" of the last group of that kind; the HP bars divide by it.
    std::array<int, kKindSlots> kindMaxHp{};
    std::array<int, kWaveCount> waveDurationMs{};

    const _zombiedata& scheduled(int i) const { return spawnQueue[totalZombies - 1 - i]; }

    // The whole schedule of a level that LevelValidator accepted.
    static SpawnSchedule build(const _GlobleInfo& level, RandomSource& random);

    struct Expansion {
        std::vector<_zombiedata> working;
        std::array<int, kKindSlots> kindMaxHp{};
        // Some group asks for one of its zombies to come last in the level.
        bool lastZombieFlag = false;
    };
    // One fresh record per zombie, groups in file order.
    static Expansion expandGroups(const std::vector<_ZombieInfo>& groups);
    // Draws every record exactly once, uniformly, with one draw per record.
    static std::vector<_zombiedata> shuffle(std::vector<_zombiedata> working, RandomSource& random);
    // Entry 0 is started last of all, so the first record marked "order" 2 is swapped there.
    static void moveLastZombieToFront(std::vector<_zombiedata>& queue);
    // 41 %, 33 % and 26 % of the schedule, truncated.
    static std::array<int, kWaveCount> waveDurations(int levelSpawnTimeMs);
    // First zombie of a wave at 0, last at the wave's end, the others at random in between;
    // drawn wave by wave in scheduling order.
    static void assignSpawnTimes(std::vector<_zombiedata>& queue, int zombiesPerWave,
                                 const std::array<int, kWaveCount>& durations,
                                 RandomSource& random);
};
