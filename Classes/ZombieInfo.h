#pragma once

// One zombie group of a level file, its fourteen values in file-key order.
struct _ZombieInfo {
    int zombie_index = 0;  // kind, 1 ... 17
    int hp = 0;
    int count = 0;
    int image_index = 0;  // stored, never used
    int road_index = 0;   // 1 lower road, 2 upper road
    int order = 0;        // 2: one of these must come last in the level
    int attack_type = 0;  // 1, 2 or 3: where the walk stops
    int immunity_num = 0;
    int displacement = 0;
    int damage = 0;
    int range = 0;
    int frequency = 0;  // attack cycle, ms
    int speed = 0;      // points per second
    int gold = 0;
};
