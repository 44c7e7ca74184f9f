#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"

namespace combat {

// One gun's shot in flight as the hit tests see it. The game layer refreshes `bounds` from the
// projectile's sprite each frame; the tests change the flags and report every change to a node.
struct Projectile {
    int weaponKind = 0;  // 2 pistol, 3 grenade, 4 rocket
    int damage = 0;
    engine::Rect bounds;  // the sprite's bounding box; its lower-left corner is the test point
    engine::Point targetPoint;
    bool lowShot = false;
    bool visible = true;
    bool opaque = false;  // launched invisible, made visible once past the muzzle
    bool revealed = false;
    bool trailRemoved = false;  // rockets: the flame is gone from the scene
};

}  // namespace combat
