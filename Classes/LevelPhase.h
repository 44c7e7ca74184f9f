#pragma once

// States of the level timer. The numbers are those the level-end and hero-death flows compare
// against: a wave's digit, then 1 while it is being finished and 2 for the pause after it.
enum LevelPhase : int {
    kPhaseIntro = 0,
    kPhaseWave1 = 1,
    kPhaseWave1Finishing = 11,
    kPhaseWave1Pause = 12,
    kPhaseWave2 = 2,
    kPhaseWave2Finishing = 21,
    kPhaseWave2Pause = 22,
    kPhaseWave3 = 3,
    kPhaseWave3Finishing = 31,
    kPhaseWon = 32,
    kPhaseLost = 33,
    kPhaseStopped = 4,
};
