#pragma once

#include "Classes/WaveEnd.h"
#include "Classes/ZombieData.h"

// What the level timer asks of the scene, in the order of the tick that asks it. Every
// operation does nothing unless overridden.
class LevelTimerListener {
public:
    virtual ~LevelTimerListener() = default;

    // Tick 1 of the intro: the intro banner and its dimming layer.
    virtual void StartAct() {}
    // Tick 20 of the intro, just before the first wave banner.
    virtual void fadeIntroDim() {}
    // The wave banner: kind 1 for the first wave, 2 for the next ones.
    virtual void Change_Scene_Cartoon(int /*kind*/) {}
    // Tick 50 of the intro; touches are ignored until then.
    virtual void enableTouches() {}
    // A zombie's start time has come; the record is a copy of its queue entry.
    virtual void ZombieBeginMove(_zombiedata /*record*/) {}
    // The last wave is decided; the pause button goes before the wave ends.
    virtual void disablePauseButton() {}
    // Empty liveZombies and hide the projectiles as the ending says.
    virtual void endWave(WaveEnd /*ending*/) {}
    // Tick 20 after the last kill.
    virtual void showVictoryBanner() {}
    // Tick 60 after the last kill.
    virtual void GameSuccess() {}
};
