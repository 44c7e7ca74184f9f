/*
 * Checks how a list of zombie groups becomes a timed spawn queue, stage by stage and then as a
 * whole through SpawnSchedule::build. Groups are expanded into records, the records are shuffled,
 * one marked as last is moved to the front, and start times are given wave by wave. The queue runs
 * backwards: scheduling position i lies at index size - 1 - i, so the front record starts last.
 * Scripted draws pin down exact results, while seeded ones check rules that must hold for whatever
 * order comes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/SeededRandomSource.h"
#include "Classes/SpawnSchedule.h"
#include "LevelFixture.h"
#include "ScriptedRandomSource.h"

namespace {

using gametest::walker;

// The hp serves as a name tag, so that hpsOf can read off the order of the records after a step
// has moved them.
std::vector<_zombiedata> recordsWithHp(std::initializer_list<int> hps) {
    std::vector<_zombiedata> records;
    for (int hp : hps) {
        _zombiedata record;
        record.hp = hp;
        records.push_back(record);
    }
    return records;
}

std::vector<int> hpsOf(const std::vector<_zombiedata>& records) {
    std::vector<int> hps;
    for (const auto& record : records) {
        hps.push_back(record.hp);
    }
    return hps;
}

_GlobleInfo levelOf(int timeMs, std::vector<_ZombieInfo> groups) {
    return {100, timeMs, std::move(groups)};
}

TEST(SpawnSchedule, ExpandsGroupsInFileOrderAndKeepsTheLaterHpOfAKind) {
    _ZombieInfo first = walker(2, 4);
    first.hp = 300;
    // A group of zero zombies adds no record, yet its kind 9 still gets a maximum hp.
    _ZombieInfo none = walker(0, 9);
    _ZombieInfo second = walker(1, 4);
    second.hp = 500;
    second.immunity_num = 1010;
    second.displacement = 8;

    const auto expansion = SpawnSchedule::expandGroups({first, none, second});
    EXPECT_EQ(hpsOf(expansion.working), (std::vector<int>{300, 300, 500}));
    // Both filled groups are of kind 4: the maximum of the kind ends at the later 500, while the
    // records of the first group keep their own 300.
    EXPECT_EQ(expansion.kindMaxHp[4], 500);
    EXPECT_EQ(expansion.kindMaxHp[9], 100);
    EXPECT_FALSE(expansion.lastZombieFlag);
    const _zombiedata& last = expansion.working.back();
    EXPECT_EQ(last.kind, 4);
    EXPECT_EQ(last.displacement, 8);
    EXPECT_EQ(last.resists, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(last.spawnTimeMs, 0);
    EXPECT_EQ(last.sprite, nullptr);
}

TEST(SpawnSchedule, ImmunityDigitsMarkTheClassesThatDoFullDamage) {
    struct Case {
        int immunity;
        std::array<bool, 4> resists;
    };
    // The first element belongs to the thousands digit, and an element is false only where the
    // digit is exactly 1. So 111 counts as 0111 and 2111 fails on its leading 2, while no digit of
    // the negative number matches.
    const Case cases[] = {
        {1111, {false, false, false, false}}, {1010, {false, true, false, true}},
        {0, {true, true, true, true}},        {111, {true, false, false, false}},
        {2111, {true, false, false, false}},  {-1111, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_zombiedata::resistsFromImmunity(c.immunity), c.resists) << c.immunity;
    }
}

TEST(SpawnSchedule, ShuffleTakesDrawModuloWhatIsLeftAndFillsTheHoleFromTheEnd) {
    ScriptedRandomSource random({1});
    // Draws 1 % 4, 1 % 3, 1 % 2, 1 % 1 from [1 2 3 4], [1 4 3], [1 3], [1].
    const auto queue = SpawnSchedule::shuffle(recordsWithHp({1, 2, 3, 4}), random);
    EXPECT_EQ(hpsOf(queue), (std::vector<int>{2, 4, 3, 1}));
    // The last record takes a draw as well, although 1 % 1 leaves no choice. Leaving that draw out
    // would shift the ones after it and so change the level a seed builds.
    EXPECT_EQ(random.draws(), 4u);
}

TEST(SpawnSchedule, ShuffleDrawsEveryRecordOnceAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SeededRandomSource random(seed);
        auto hps = hpsOf(SpawnSchedule::shuffle(recordsWithHp({1, 2, 3}), random));
        // Collected before the sort below, which destroys the order.
        orders.insert(hps);
        std::sort(hps.begin(), hps.end());
        EXPECT_EQ(hps, (std::vector<int>{1, 2, 3}));
    }
    // Three records have 3 x 2 x 1 = 6 orders, and the 200 seeds must meet them all.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(SpawnSchedule, TheZombieMarkedLastIsStartedLastWhateverTheShuffle) {
    _ZombieInfo marked = walker(1, 17);
    marked.order = 2;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SeededRandomSource random(seed);
        const auto schedule =
            SpawnSchedule::build(levelOf(60000, {walker(4), marked, walker(4, 3)}), random);
        ASSERT_EQ(schedule.totalZombies, 9);
        EXPECT_EQ(schedule.spawnQueue[0].kind, 17) << seed;
        EXPECT_EQ(schedule.scheduled(8).kind, 17) << seed;
        // As the last of wave 3 it starts when that wave's spawning ends.
        EXPECT_EQ(schedule.spawnQueue[0].spawnTimeMs, schedule.waveDurationMs[2]);
    }
}

TEST(SpawnSchedule, OnlyTheFirstMarkedRecordMovesAndOthersStay) {
    auto queue = recordsWithHp({1, 2, 3, 4});
    queue[1].order = 2;
    queue[3].order = 2;
    SpawnSchedule::moveLastZombieToFront(queue);
    EXPECT_EQ(hpsOf(queue), (std::vector<int>{2, 1, 3, 4}));
}

TEST(SpawnSchedule, WavesTakeFortyOneThirtyThreeAndTwentySixPercent) {
    struct Case {
        int totalMs;
        std::array<int, 3> waves;
    };
    // Each share is rounded down by itself. 999 ms gives 409.59, 329.67 and 259.74, so the waves
    // add up to 997 and the last one does not take up the remainder.
    const Case cases[] = {
        {60000, {24600, 19800, 15600}},
        {1000, {410, 330, 260}},
        {999, {409, 329, 259}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpawnSchedule::waveDurations(c.totalMs), c.waves) << c.totalMs;
    }
    // One minute: the spawning phases end at ticks 246, 198 and 156.
    const auto minute = SpawnSchedule::waveDurations(60000);
    EXPECT_EQ(minute[0] / 100, 246);
    EXPECT_EQ(minute[1] / 100, 198);
    EXPECT_EQ(minute[2] / 100, 156);
}

TEST(SpawnSchedule, WavesStartAtZeroEndAtTheirDurationAndDrawTheRestInOrder) {
    auto queue = recordsWithHp({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Four per wave: two random draws per wave, wave 1 first, each in scheduling order.
    ScriptedRandomSource random({5, 900, 1, 2, 3, 4});
    // A random time is 100 plus the draw modulo the duration less 100. In wave 1, 5 % 900 gives
    // 105 and 900 % 900 gives 100. The first and last record of a wave take no draw.
    SpawnSchedule::assignSpawnTimes(queue, 4, {1000, 800, 600}, random);
    std::vector<int> byPosition;
    for (int i = 0; i < 12; ++i) {
        byPosition.push_back(queue[static_cast<std::size_t>(11 - i)].spawnTimeMs);
    }
    EXPECT_EQ(byPosition,
              (std::vector<int>{0, 105, 100, 1000, 0, 101, 102, 800, 0, 103, 104, 600}));
    EXPECT_EQ(random.draws(), 6u);
}

TEST(SpawnSchedule, AWaveOfOneZombieStartsItAtOnce) {
    auto queue = recordsWithHp({0, 0, 0});
    ScriptedRandomSource random({7});
    // A lone zombie is both first and last of its wave. The rule for the first wins, so it starts
    // at 0 and not at 1000, 800 or 600.
    SpawnSchedule::assignSpawnTimes(queue, 1, {1000, 800, 600}, random);
    for (const auto& record : queue) {
        EXPECT_EQ(record.spawnTimeMs, 0);
    }
    EXPECT_EQ(random.draws(), 0u);
}

TEST(SpawnSchedule, EveryRandomTimeFallsInsideItsWave) {
    SeededRandomSource random(42);
    const auto schedule = SpawnSchedule::build(levelOf(3000, {walker(30), walker(30, 8)}), random);
    ASSERT_EQ(schedule.zombiesPerWave, 20);
    for (int i = 0; i < schedule.totalZombies; ++i) {
        const int wave = i / schedule.zombiesPerWave;
        const int j = i % schedule.zombiesPerWave;
        const int time = schedule.scheduled(i).spawnTimeMs;
        const int duration = schedule.waveDurationMs[static_cast<std::size_t>(wave)];
        // The first and last positions have fixed times and are sorted out before the range check,
        // whose upper end is exclusive. The 3000 ms split into waves of 1230, 990 and 780.
        if (j == 0) {
            EXPECT_EQ(time, 0);
        } else if (j == schedule.zombiesPerWave - 1) {
            EXPECT_EQ(time, duration);
        } else {
            EXPECT_GE(time, 100);
            EXPECT_LT(time, duration);
        }
    }
}

TEST(SpawnSchedule, TheSameSeedBuildsTheSameLevel) {
    const _GlobleInfo level = levelOf(60000, {walker(6), walker(6, 2), walker(6, 13)});
    // Two sources are needed, since a single one would have moved on by the second build.
    SeededRandomSource first(7);
    SeededRandomSource second(7);
    const auto a = SpawnSchedule::build(level, first);
    const auto b = SpawnSchedule::build(level, second);
    for (std::size_t k = 0; k < a.spawnQueue.size(); ++k) {
        EXPECT_EQ(a.spawnQueue[k].kind, b.spawnQueue[k].kind);
        EXPECT_EQ(a.spawnQueue[k].spawnTimeMs, b.spawnQueue[k].spawnTimeMs);
    }
}

}  // namespace
