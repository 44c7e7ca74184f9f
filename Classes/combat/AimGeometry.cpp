/*
 * Computes the distances, gun angle, muzzle point and aim limit used for shooting. The angle and
 * the muzzle both start from the distance between pivot and target and return early when it is
 * zero, since both divide by it.
 */
#include "Classes/combat/AimGeometry.h"

#include <cmath>

#include "Classes/combat/DesignArea.h"

namespace combat {

float GetTwoPointDistance(const engine::Point& a, const engine::Point& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float GetAngle(const engine::Point& pivot, const engine::Point& target) {
    const double d = GetTwoPointDistance(pivot, target);
    if (d == 0.0) {
        return 0.0f;
    }
    const engine::Point level(static_cast<float>(pivot.x - d), pivot.y);
    const double chord = GetTwoPointDistance(target, level);
    // Chord over radius is read as radians, so the angle is approximate: a target 100 straight
    // above the pivot has a chord of 141.42 and gives about 81.07 degrees.
    const auto angle = static_cast<float>(chord * 180.0 / (d * 3.14));
    return target.y > pivot.y ? angle : -angle;
}

engine::Point GetMuzzlePoint(const engine::Point& pivot, const engine::Point& target,
                             float length) {
    const double d = GetTwoPointDistance(pivot, target);
    if (d == 0.0) {
        return pivot;
    }
    const double rise = static_cast<double>(target.y) - pivot.y;
    const double run = static_cast<double>(target.x) - pivot.x;
    if (rise == 0.0) {
        // A level aim has no slope to divide by; the muzzle lies straight along the run.
        return {static_cast<float>(pivot.x + (run < 0.0 ? -length : length)), pivot.y};
    }
    // Similar triangles: pivot (100, 100), target (40, 180) and length 50 give d = 100, y = 100 +
    // 0.5 * 80 = 140 and then x = 100 + 40 / (80 / -60) = 70.
    const double y = pivot.y + (length / d) * rise;
    // A vertical aim would divide by a run of zero below.
    if (run == 0.0) {
        return {pivot.x, static_cast<float>(y)};
    }
    const double x = pivot.x + (y - pivot.y) / (rise / run);
    return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Point ClampAimPoint(const engine::Point& touch) {
    const float limit = 0.8f * kDesignWidth;
    return {touch.x > limit ? limit : touch.x, touch.y};
}

}  // namespace combat
