#pragma once

#include "engine/base/Point.h"

namespace combat {

// Where a gun's projectile flies and for how long, decided once when it is fired.
struct ShotPlan {
    engine::Point targetPoint;
    bool lowShot = false;  // aimed into the ground band: it lands where aimed
    float flightTime = 0.0f;
};

// What a shot is planned from. The projectile starts at the pivot; its sprite width matters for
// the pistol's and rocket's exit point, the launcher's reach for the grenade's landing line.
struct ShotInput {
    int weaponIndex = 0;  // 1, 2 or 3
    engine::Point aimPoint;
    engine::Point pivot;
    float spriteWidth = 0.0f;
    int grenadeRange = 0;
};

// Aims below 0.25 H are low shots. Other shots follow the line from the pivot through the aim, in
// whole points: the pistol and rocket leave the screen on the left, the grenade comes down on
// the line x = 0.8 W - range. The knife, or an index outside 1 ... 3, plans nothing.
ShotPlan PlanShot(const ShotInput& input);

// Points per second of each gun's projectile; 0 for the knife.
float ProjectileSpeed(int weaponIndex);

}  // namespace combat
