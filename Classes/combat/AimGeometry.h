#pragma once

#include "engine/base/Point.h"

namespace combat {

// Aiming is measured from the pivot where the hero holds his guns; every shot goes leftwards.

float GetTwoPointDistance(const engine::Point& a, const engine::Point& b);

// Degrees, positive when the target lies above the pivot. The chord between the target and the
// point straight left of the pivot at the same distance is read as an arc, with 3.14 for pi.
float GetAngle(const engine::Point& pivot, const engine::Point& target);

// The point `length` away from the pivot on the line toward the target.
engine::Point GetMuzzlePoint(const engine::Point& pivot, const engine::Point& target, float length);

// Touches further right than 0.8 W aim at 0.8 W, which keeps every aim well left of the pivot.
engine::Point ClampAimPoint(const engine::Point& touch);

}  // namespace combat
