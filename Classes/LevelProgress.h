#pragma once

// What the level timer reads of the fight on each tick.
struct LevelProgress {
    // Zombies killed since the level started.
    int killedCount = 0;
    int heroHp = 1;
};
