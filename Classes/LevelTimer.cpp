#include "Classes/LevelTimer.h"

#include <algorithm>

LevelTimer::LevelTimer(const SpawnSchedule& schedule, LevelTimerListener& listener)
    : schedule_(schedule), listener_(listener) {}

void LevelTimer::OnTimerEvent(const LevelProgress& progress) {
    ++tickCount_;
    const int perWave = schedule_.zombiesPerWave;
    // The order of these checks is the order phases follow one another, which is what lets a
    // phase fall through to the next one within one call. Kill counts are compared with >= so
    // that a miscount can never keep a level from ending.
    if (phase_ == kPhaseIntro) {
        runIntro();
    }
    if (phase_ == kPhaseWave1) {
        runSpawning(0, kPhaseWave1Finishing);
    }
    if (phase_ == kPhaseWave1Finishing && progress.killedCount >= perWave) {
        endWave(WaveEnd::Wave1, kPhaseWave1Pause);
    }
    if (phase_ == kPhaseWave1Pause) {
        runPause(kPhaseWave2);
    }
    if (phase_ == kPhaseWave2) {
        runSpawning(1, kPhaseWave2Finishing);
    }
    if (phase_ == kPhaseWave2Finishing && progress.killedCount >= 2 * perWave) {
        endWave(WaveEnd::Wave2, kPhaseWave2Pause);
    }
    if (phase_ == kPhaseWave2Pause) {
        runPause(kPhaseWave3);
    }
    if (phase_ == kPhaseWave3) {
        runSpawning(2, kPhaseWave3Finishing);
    }
    if (phase_ == kPhaseWave3Finishing) {
        runLastWaveFinishing(progress);
    }
    if (phase_ == kPhaseWon) {
        runWon();
    }
    if (phase_ == kPhaseLost) {
        // The hero-death sequence runs the failure screen.
        phase_ = kPhaseStopped;
    }
}

void LevelTimer::runIntro() {
    if (tickCount_ == kStartActTick) {
        listener_.StartAct();
    }
    if (tickCount_ == kBannerTick) {
        listener_.fadeIntroDim();
        listener_.Change_Scene_Cartoon(1);
    }
    if (tickCount_ == kIntroTicks) {
        phase_ = kPhaseWave1;
        tickCount_ = 0;
        listener_.enableTouches();
    }
}

void LevelTimer::runSpawning(int wave, LevelPhase finishing) {
    if (orderedWave_ != wave) {
        orderStarts(wave);
    }
    // A listener may stop play while zombies start; nothing more starts after that, and play
    // stays stopped. A start tick already passed (a negative start time) is never reached.
    while (nextStart_ < starts_.size() && phase_ != kPhaseStopped &&
           starts_[nextStart_].tick <= tickCount_) {
        const Start start = starts_[nextStart_++];
        if (start.tick == tickCount_) {
            listener_.ZombieBeginMove(schedule_.scheduled(start.zombie));
        }
    }
    const int lastTick = schedule_.waveDurationMs[static_cast<std::size_t>(wave)] / 100;
    if (tickCount_ == lastTick && phase_ != kPhaseStopped) {
        phase_ = finishing;
    }
}

void LevelTimer::orderStarts(int wave) {
    orderedWave_ = wave;
    nextStart_ = 0;
    starts_.clear();
    const int perWave = schedule_.zombiesPerWave;
    for (int i = wave * perWave; i < (wave + 1) * perWave; ++i) {
        starts_.push_back({schedule_.scheduled(i).spawnTimeMs / 100, i});
    }
    std::stable_sort(starts_.begin(), starts_.end(),
                     [](const Start& a, const Start& b) { return a.tick < b.tick; });
}

void LevelTimer::runPause(LevelPhase nextWave) {
    if (tickCount_ == kBannerTick) {
        listener_.Change_Scene_Cartoon(2);
    }
    if (tickCount_ == kPauseTicks) {
        phase_ = nextWave;
        tickCount_ = 0;
    }
}

void LevelTimer::runLastWaveFinishing(const LevelProgress& progress) {
    // A dead hero outranks the final kill.
    if (progress.heroHp < 1) {
        listener_.disablePauseButton();
        endWave(WaveEnd::Lost, kPhaseLost);
    } else if (progress.killedCount >= schedule_.totalZombies) {
        listener_.disablePauseButton();
        endWave(WaveEnd::Won, kPhaseWon);
    }
}

void LevelTimer::runWon() {
    if (tickCount_ == kVictoryBannerTick) {
        listener_.showVictoryBanner();
    }
    if (tickCount_ == kSuccessTick) {
        listener_.GameSuccess();
        phase_ = kPhaseStopped;
    }
}

void LevelTimer::endWave(WaveEnd ending, LevelPhase next) {
    tickCount_ = 0;
    phase_ = next;
    listener_.endWave(ending);
}
