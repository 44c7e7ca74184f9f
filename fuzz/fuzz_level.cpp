// Level files come with the content and may come from a download; any bytes must be refused
// with a message or give a level whose schedule is built in bounded time and memory and keeps
// every zombie inside its wave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "Classes/LevelFileReader.h"
#include "Classes/LevelValidator.h"
#include "Classes/SeededRandomSource.h"
#include "Classes/SpawnSchedule.h"
#include "Classes/ZombieLeapPlan.h"
#include "Classes/ZombiePath.h"
#include "Classes/ZombieWalkPlan.h"
#include "Classes/ZombieWalkTable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/PlistReader.h"

namespace {

void checkSchedule(const _GlobleInfo& level, const SpawnSchedule& schedule) {
    long long groupTotal = 0;
    for (const _ZombieInfo& group : level.zombieInfos) {
        groupTotal += group.count;
    }
    if (schedule.totalZombies != groupTotal ||
        schedule.spawnQueue.size() != static_cast<std::size_t>(schedule.totalZombies) ||
        schedule.totalZombies > LevelValidator::kMaxZombies ||
        schedule.zombiesPerWave * SpawnSchedule::kWaveCount != schedule.totalZombies) {
        std::abort();
    }
    for (int i = 0; i < schedule.totalZombies; ++i) {
        const int wave = i / schedule.zombiesPerWave;
        const int spawnTimeMs = schedule.scheduled(i).spawnTimeMs;
        if (spawnTimeMs < 0 ||
            spawnTimeMs > schedule.waveDurationMs[static_cast<std::size_t>(wave)]) {
            std::abort();
        }
    }
}

// Where each group's zombies end their walk and how their walk is timed, as the game works it
// out when a zombie starts.
void planWalks(const _GlobleInfo& level, RandomSource& random) {
    for (const _ZombieInfo& group : level.zombieInfos) {
        const ZombieWalkLook* look = ZombieWalkTable::find(group.zombie_index);
        if (!look) {
            std::abort();
        }
        const auto end =
            ZombiePath::GetPointofEnd(group.road_index, group.attack_type, group.range,
                                      look->isBoss, group.zombie_index, 419.0f, random);
        if (group.zombie_index == ZombieWalkTable::kLeapingBoss) {
            if (ZombieLeapPlan::plan(end.endPoint.x, group.speed).finalX() > end.endPoint.x) {
                std::abort();
            }
        } else if (ZombieWalkPlan::plan(*look, end.endPoint.x, group.speed).repeatCount < 1) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    {
        const std::string_view document(reinterpret_cast<const char*>(data), size);
        const auto result = LevelFileReader::ReadData_Plist(
            engine::PlistReader::dictionaryWithData(document), "L_0_0.plist");
        if (result.ok() == !result.error.empty()) {
            std::abort();
        }
        if (result.ok()) {
            const _GlobleInfo& level = *result.value;
            if (LevelValidator::check(level, "L_0_0.plist")) {
                std::abort();
            }
            SeededRandomSource random(
                static_cast<std::uint32_t>(std::hash<std::string_view>{}(document)));
            checkSchedule(level, SpawnSchedule::build(level, random));
            planWalks(level, random);
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
