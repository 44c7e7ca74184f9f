#pragma once

#include <vector>

#include "Classes/LevelPhase.h"
#include "Classes/LevelProgress.h"
#include "Classes/LevelTimerListener.h"
#include "Classes/SpawnSchedule.h"

// The 0.1-second level timer: the intro, three waves with a pause after each of the first two,
// and the end of the level. It owns only its phase and tick count; everything on screen is the
// listener's, told through LevelTimerListener.
class LevelTimer {
public:
    static constexpr int kStartActTick = 1;
    static constexpr int kBannerTick = 20;
    // The intro and each pause between waves last this many ticks.
    static constexpr int kIntroTicks = 50;
    static constexpr int kPauseTicks = 50;
    static constexpr int kVictoryBannerTick = 20;
    static constexpr int kSuccessTick = 60;

    // Both are kept by reference and must outlive the timer.
    LevelTimer(const SpawnSchedule& schedule, LevelTimerListener& listener);

    // One tick. A phase that hands over to the next one with a fresh tick count lets the next
    // phase work in the same call, so a wave's first zombies start on the tick that opens it.
    void OnTimerEvent(const LevelProgress& progress);
    // Play has stopped (the hero died, or the level is left): later ticks do nothing.
    void stop() { phase_ = kPhaseStopped; }

    int phase() const { return phase_; }
    int tickCount() const { return tickCount_; }

private:
    void runIntro();
    void runSpawning(int wave, LevelPhase finishing);
    // Orders the wave's zombies by the tick they start on, once when the wave opens.
    void orderStarts(int wave);
    void runPause(LevelPhase nextWave);
    void runLastWaveFinishing(const LevelProgress& progress);
    void runWon();
    void endWave(WaveEnd ending, LevelPhase next);

    const SpawnSchedule& schedule_;
    LevelTimerListener& listener_;
    int phase_ = kPhaseIntro;
    // Ticks since the last phase change that reset it.
    int tickCount_ = 0;

    struct Start {
        int tick;
        int zombie;
    };
    // The running wave's zombies by start tick, in scheduling order within a tick, and the next
    // one due: a tick looks at the zombies it starts and no others, however long the wave.
    std::vector<Start> starts_;
    std::size_t nextStart_ = 0;
    int orderedWave_ = -1;
};
