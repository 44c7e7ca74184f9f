#pragma once

#include <array>

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace combat {

// What combat needs of one live zombie: its sprite's placement at this moment, its hit areas and
// its health. The game layer fills `bounds`, `contentSize` and `visible` from the sprite before a
// test and mirrors the test's results back onto the sprite through the combat events.
struct CombatZombie {
    int kind = 0;
    int hp = 0;
    bool visible = false;      // a hidden zombie is dead and never tested again
    engine::Rect bounds;       // the sprite's bounding box in the layer
    engine::Size contentSize;  // the sprite's current image before scaling
    engine::Rect headRect;
    engine::Rect bodyRect;
    bool headShot = false;          // written by every precedence test
    bool hitThisSwipe = false;      // the knife already cut it during this touch
    bool markAttached = false;      // one resist mark in a zombie's life
    std::array<bool, 4> resists{};  // per weapon index; only the knife's and pistol's count
    engine::Point position;         // where a kill left it: the top centre of its body
    engine::Point endPoint;         // where its walk ends
    int zOrder = 0;
    int laneY = 0;
    float hpBarXFactor = 0.0f;
    float hpBarYFactor = 0.0f;
};

}  // namespace combat
