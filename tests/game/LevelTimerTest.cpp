/*
 * Steps a LevelTimer by calling OnTimerEvent in a loop and checks on which call each effect falls.
 * The timer reports to a RecordingListener, which stamps what it is told with the call number that
 * the loop has just set. The loop also feeds the timer the kills so far and the hero's hp, and
 * runTimer notes when each phase is first seen. Two schedules are written by hand and one is built
 * from level data with a seeded random source. The expected numbers rest on a tick of 100 ms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/LevelTimer.h"
#include "Classes/SeededRandomSource.h"
#include "LevelFixture.h"

namespace {

// Logs every request of the timer as "call: what", calls counted from 1.
class RecordingListener : public LevelTimerListener {
public:
    // The test loop sets this before it calls the timer, so entries logged during that call carry
    // its number.
    int call = 0;
    int started = 0;
    std::vector<std::string> log;
    std::vector<_zombiedata> startedRecords;
    std::function<void()> onStart;

    void StartAct() override { add("StartAct"); }
    void fadeIntroDim() override { add("fadeIntroDim"); }
    void Change_Scene_Cartoon(int kind) override { add("banner " + std::to_string(kind)); }
    void enableTouches() override { add("enableTouches"); }
    void ZombieBeginMove(_zombiedata record) override {
        add("start " + std::to_string(record.hp));
        ++started;
        startedRecords.push_back(record);
        // Calling an empty std::function throws, and only one test sets this hook. The zombie is
        // logged and counted first, so its entry stands even if the hook stops the timer.
        if (onStart) {
            onStart();
        }
    }
    void disablePauseButton() override { add("disablePauseButton"); }
    void endWave(WaveEnd ending) override {
        // Indexed by the numeric value of WaveEnd, so the strings must stay in the order of the
        // enum.
        static const char* const names[] = {"wave1", "wave2", "lost", "won"};
        add(std::string("endWave ") + names[static_cast<int>(ending)]);
    }
    void showVictoryBanner() override { add("victoryBanner"); }
    void GameSuccess() override { add("GameSuccess"); }

private:
    void add(const std::string& what) { log.push_back(std::to_string(call) + ": " + what); }
};

// Three per wave; hp marks the scheduling position. Two zombies share tick 0 of wave 1 and two
// share tick 7 of wave 2.
SpawnSchedule handMadeSchedule() {
    // Times count from the opening of the zombie's own wave, three entries to a wave. 799 and 750
    // both fall on tick 7, and 1000 on tick 10, the very tick on which wave 1's time runs out.
    const int spawnTimes[] = {0, 50, 1000, 0, 799, 750, 0, 100, 600};
    SpawnSchedule schedule;
    schedule.totalZombies = 9;
    schedule.zombiesPerWave = 3;
    schedule.waveDurationMs = {1000, 800, 600};
    schedule.spawnQueue.resize(9);
    for (int i = 0; i < 9; ++i) {
        // The timer takes zombies from the back of the queue, so position 0 goes to index 8.
        auto& record = schedule.spawnQueue[static_cast<std::size_t>(8 - i)];
        record.hp = i;
        record.spawnTimeMs = spawnTimes[i];
    }
    return schedule;
}

struct Run {
    std::vector<std::string> log;
    // The call at which each phase was first seen after a call.
    std::map<int, int> phaseEnteredAt;
};

Run runTimer(const SpawnSchedule& schedule, int calls,
             const std::function<LevelProgress(int call, const RecordingListener&)>& progress,
             RecordingListener& listener) {
    LevelTimer timer(schedule, listener);
    Run run;
    for (int call = 1; call <= calls; ++call) {
        listener.call = call;
        // The progress is worked out before the timer runs, so it covers only zombies started in
        // earlier calls: one that starts in call 50 can be reported dead in call 51 at the
        // soonest.
        timer.OnTimerEvent(progress(call, listener));
        // emplace leaves an existing key alone, so the first call of a phase is the one kept.
        run.phaseEnteredAt.emplace(timer.phase(), call);
    }
    run.log = listener.log;
    return run;
}

// Wave 1 opens on call 50 and its 1000 ms are over on call 60, but it closes only on 75, when the
// third kill is reported. The pause then leads to wave 2 on 125. After the win on 200 the banner
// follows 20 ticks later and GameSuccess 60 ticks later.
TEST(LevelTimer, PlaysTheIntroThreeWavesWithPausesAndTheWinOnTheirTicks) {
    const SpawnSchedule schedule = handMadeSchedule();
    RecordingListener listener;
    const auto run = runTimer(
        schedule, 320,
        [](int call, const RecordingListener&) {
            // Two of wave 1's three die early: the wave must wait for the third.
            const int killed = call >= 200   ? 9
                               : call >= 140 ? 6
                               : call >= 75  ? 3
                               : call > 60   ? 2
                                             : 0;
            return LevelProgress{killed, 50};
        },
        listener);

    const std::vector<std::string> expected = {
        "1: StartAct",        "20: fadeIntroDim",   "20: banner 1",
        "50: enableTouches",
        "50: start 0",  // the tick that opens the wave starts its first zombies, in queue order
        "50: start 1",        "60: start 2",        "75: endWave wave1",
        "95: banner 2",  // tick 20 of the 50-tick pause
        "125: start 3",       "132: start 4",       "132: start 5",
        "140: endWave wave2", "160: banner 2",      "190: start 6",
        "191: start 7",       "196: start 8",       "200: disablePauseButton",
        "200: endWave won",   "220: victoryBanner", "260: GameSuccess",
    };
    EXPECT_EQ(run.log, expected);

    // A finishing phase begins when the wave's time is over, whether or not its zombies are dead.
    // Wave 2 lasts 800 ms, so it begins on 125 + 8 = 133, one tick after the last start.
    const std::map<int, int> phases = {
        {kPhaseIntro, 1},        {kPhaseWave1, 50},    {kPhaseWave1Finishing, 60},
        {kPhaseWave1Pause, 75},  {kPhaseWave2, 125},   {kPhaseWave2Finishing, 133},
        {kPhaseWave2Pause, 140}, {kPhaseWave3, 190},   {kPhaseWave3Finishing, 196},
        {kPhaseWon, 200},        {kPhaseStopped, 260},
    };
    EXPECT_EQ(run.phaseEnteredAt, phases);
}

TEST(LevelTimer, ADeadHeroOutranksTheFinalKillInTheLastWave) {
    const SpawnSchedule schedule = handMadeSchedule();
    RecordingListener listener;
    const auto run = runTimer(
        schedule, 320,
        [](int call, const RecordingListener&) {
            // The ninth kill and an hp of 0 are reported in the same call, 200, so the timer has
            // to choose between them.
            const int killed = call >= 200 ? 9 : call >= 140 ? 6 : call >= 75 ? 3 : 0;
            return LevelProgress{killed, call >= 200 ? 0 : 50};
        },
        listener);
    // As these are the last two entries, the 120 calls after 200 logged nothing more, neither a
    // victory banner nor GameSuccess.
    const std::vector<std::string> ending(run.log.end() - 2, run.log.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"200: disablePauseButton", "200: endWave lost"}));
    EXPECT_EQ(run.phaseEnteredAt.count(kPhaseWon), 0u);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseStopped), 200);
}

// Zombies 0 and 1 are both due on call 50. The hook stops the timer while it is still handing out
// the first, so the timer must notice the stop before it goes on to the second, or "50: start 1"
// would end the log.
TEST(LevelTimer, NothingHappensOncePlayIsStopped) {
    const SpawnSchedule schedule = handMadeSchedule();
    RecordingListener listener;
    LevelTimer timer(schedule, listener);
    // The hero dies while the first zombies start: ClearALL stops the timer from inside.
    listener.onStart = [&timer] { timer.stop(); };
    for (int call = 1; call <= 400; ++call) {
        listener.call = call;
        // The hp is 0 from call 1, yet the intro still runs through to the first start.
        timer.OnTimerEvent({listener.started, 0});
    }
    EXPECT_EQ(timer.phase(), kPhaseStopped);
    EXPECT_EQ(listener.log.back(), "50: start 0");
}

// The queue is not ordered by start time: each zombie starts on its own tick all the same,
// zombies sharing a tick in queue order, and one due before the wave opened never starts.
TEST(LevelTimer, ZombiesStartOnTheirTicksWhateverTheirOrderInTheQueue) {
    // 900 falls on tick 9, so zombie 0 starts on call 59. 430, 400 and 480 all fall on tick 4 and
    // keep their queue order 2, 3, 5 on call 54. Zombie 4, at -250, is the one left out.
    const int spawnTimes[] = {900, 0, 430, 400, -250, 480, 1000, 300, 0};
    SpawnSchedule schedule;
    schedule.totalZombies = 9;
    schedule.zombiesPerWave = 9;
    schedule.waveDurationMs = {1000, 0, 0};
    schedule.spawnQueue.resize(9);
    for (int i = 0; i < 9; ++i) {
        auto& record = schedule.spawnQueue[static_cast<std::size_t>(8 - i)];
        record.hp = i;
        record.spawnTimeMs = spawnTimes[i];
    }
    RecordingListener listener;
    const auto run = runTimer(
        schedule, 70,
        [](int, const RecordingListener&) {
            // With no kills and a living hero wave 1 cannot end, so the two waves of zero length
            // never open.
            return LevelProgress{0, 50};
        },
        listener);
    // Skips the four intro entries: StartAct, fadeIntroDim, banner 1 and enableTouches.
    const std::vector<std::string> starts(run.log.begin() + 4, run.log.end());
    const std::vector<std::string> expected = {
        "50: start 1", "50: start 8", "53: start 7", "54: start 2",
        "54: start 3", "54: start 5", "59: start 0", "60: start 6",
    };
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave1Finishing), 60);
}

// The level's 60000 ms are 600 ticks, which the three waves share as 246 + 198 + 156.
TEST(LevelTimer, AOneMinuteLevelEndsItsSpawningPhasesAtTicks246And198And156) {
    _ZombieInfo marked = gametest::walker(1, 17);
    marked.order = 2;
    SeededRandomSource random(3);
    const SpawnSchedule schedule = SpawnSchedule::build(
        {100, 60000, {gametest::walker(10), gametest::walker(7, 2), marked}}, random);
    RecordingListener listener;
    // Every zombie dies as soon as it has started.
    const auto run = runTimer(
        schedule, 900,
        [](int, const RecordingListener& seen) {
            return LevelProgress{seen.started, 50};
        },
        listener);

    const int wave1 = 50;
    // The spawning time, one more tick to close the wave, then the 50-tick pause: 50 + 246 + 1 +
    // 50 = 347.
    const int wave2 = wave1 + 246 + 1 + 50;
    const int wave3 = wave2 + 198 + 1 + 50;
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave1Finishing), wave1 + 246);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave2), wave2);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave2Finishing), wave2 + 198);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave3), wave3);
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseWave3Finishing), wave3 + 156);
    // 596 + 156 + 1 + 60 = 813, the call of GameSuccess, which leaves room within the 900 calls.
    EXPECT_EQ(run.phaseEnteredAt.at(kPhaseStopped), wave3 + 156 + 1 + 60);
    // 10 + 7 + 1 zombies. The check is fatal because back() on an empty vector is undefined. The
    // single zombie of order 2 must come last.
    ASSERT_EQ(listener.started, 18);
    EXPECT_EQ(listener.startedRecords.back().kind, 17);
}

}  // namespace
