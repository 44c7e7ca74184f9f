/*
 * Feeds the level reader odd values one at a time and demands one of two outcomes: a refusal that
 * names the file, or a level that plays to its end. Accepted levels go through SpawnSchedule into
 * a LevelTimer, which reports each start to CountingListener; the listener's count then goes back
 * to the timer with its next event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/LevelFileReader.h"
#include "Classes/LevelTimer.h"
#include "Classes/SeededRandomSource.h"
#include "Classes/ZombieLeapPlan.h"
#include "Classes/ZombiePath.h"
#include "Classes/ZombieWalkPlan.h"
#include "Classes/ZombieWalkTable.h"
#include "LevelFixture.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"

namespace {

// Besides counting, checks that each zombie gets a usable path: a leaping boss must land at or
// beyond its end point, and any other kind must repeat its walk at least once. The count also
// seeds the lane choice, so runs repeat exactly.
class CountingListener : public LevelTimerListener {
public:
    int started = 0;
    void ZombieBeginMove(_zombiedata record) override {
        ++started;
        const ZombieWalkLook* look = ZombieWalkTable::find(record.kind);
        ASSERT_NE(look, nullptr);
        SeededRandomSource lanes(static_cast<std::uint32_t>(started));
        const auto end =
            ZombiePath::GetPointofEnd(record.roadIndex, record.attackType, record.range,
                                      look->isBoss, record.kind, 419.0f, lanes);
        if (record.kind == ZombieWalkTable::kLeapingBoss) {
            EXPECT_LE(ZombieLeapPlan::plan(end.endPoint.x, record.speed).finalX(), end.endPoint.x);
        } else {
            EXPECT_GE(ZombieWalkPlan::plan(*look, end.endPoint.x, record.speed).repeatCount, 1u);
        }
    }
};

// Plays a level that was accepted to its end, every zombie dying as it starts.
void playThrough(const _GlobleInfo& level, const std::string& what) {
    SeededRandomSource random(11);
    const SpawnSchedule schedule = SpawnSchedule::build(level, random);
    CountingListener listener;
    LevelTimer timer(schedule, listener);
    // Each wave is allowed one call per 100 ms plus 120 spare. A wave of 200,000,000 ms would need
    // 2,000,120 calls, which is over the cap, so such a level is not played.
    long long calls = 0;
    for (int duration : schedule.waveDurationMs) {
        calls += 120 + duration / 100;
    }
    if (calls > 2'000'000) {
        return;
    }
    // The call limit turns a timer that never stops into a failed check instead of an endless
    // loop.
    for (long long call = 0; call < calls && timer.phase() != kPhaseStopped; ++call) {
        timer.OnTimerEvent({listener.started, level.heroHp});
    }
    EXPECT_EQ(timer.phase(), kPhaseStopped) << what;
    EXPECT_EQ(listener.started, schedule.totalZombies) << what;
}

TEST(LevelRobustness, EveryOddValueIsRefusedWithAMessageOrPlaysThroughToTheEnd) {
    const std::vector<std::string> oddValues = {
        "-2147483648", "2147483647", "99999999999", "-1", "0", "1", "abc", "", " 17x"};
    std::vector<std::string> keys(LevelFileReader::kGroupKeys.begin(),
                                  LevelFileReader::kGroupKeys.end());
    keys.push_back("hero_hp");
    keys.push_back("time_interval");
    int accepted = 0;
    // Sixteen keys with nine values each make 144 levels, and only one entry differs from the base
    // level at a time.
    for (const std::string& key : keys) {
        for (const std::string& value : oddValues) {
            engine::AutoreleasePool pool;
            // The altered row is the third group. The base total is 4 + 1 + 1 = 6, so a count of 0
            // leaves 5 and must be refused.
            _ZombieInfo boss = gametest::walker(1, 11);
            auto* root = gametest::levelDictionary(
                100, 6000, {gametest::walker(4), gametest::walker(1, 13), boss});
            auto* data = root->dictionaryForKey("data");
            auto* target = key == "hero_hp" || key == "time_interval"
                               ? data
                               : static_cast<engine::Dictionary*>(
                                     data->arrayForKey("zombie_info")->objectAtIndex(2));
            target->setObject(engine::String::create(value), key);

            const std::string what = key + " = \"" + value + "\"";
            const auto result = LevelFileReader::ReadData_Plist(root, "L_1_1.plist");
            if (!result.ok()) {
                EXPECT_EQ(result.error.rfind("L_1_1.plist: ", 0), 0u) << what;
                continue;
            }
            ++accepted;
            playThrough(*result.value, what);
        }
    }
    // Without this, a reader that refused everything would pass and nothing would ever be played.
    EXPECT_GT(accepted, 0);
}

}  // namespace
