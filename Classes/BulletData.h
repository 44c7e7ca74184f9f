#pragma once

#include <string>

#include "engine/base/Point.h"

namespace engine {
class MotionStreak;
class Node;
class Sprite;
}  // namespace engine

// A row of the weapon table and, copied from the weapon in hand, a projectile in flight.
// A value record; the nodes belong to the layer's node tree.
struct _bulletdata {
    engine::Sprite* node = nullptr;
    // Rocket only: its flame.
    engine::Node* trailNode = nullptr;
    // Pistol only: its light trail.
    engine::MotionStreak* streak = nullptr;
    engine::Point targetPoint;
    // The aim point lay in the ground band.
    bool lowShot = false;
    // 1 ... 4: the weapon's index + 1.
    int weaponKind = 0;
    int damage = 0;
    // Cooldown after each shot, ms.
    int frequency = 0;
    // Ammunition left; launchers only.
    int bulletCount = 0;
    // Reach in points; grenade launcher only.
    int range = 0;
    bool revealed = false;
    bool trailRemoved = false;
    float flightTime = 0.0f;
    std::string imageName;
    std::string choiceFileName;
    std::string handFileName;
};
