#include "Classes/combat/ShotPlan.h"

#include <algorithm>

#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"

namespace combat {

namespace {

// The height of the aim line `run` points left of the pivot, with the truncations of the shot
// arithmetic: whole-point differences, a float slope, a whole-point result.
int LineHeight(const engine::Point& pivot, const engine::Point& aim, int run) {
    const int dx = static_cast<int>(pivot.x - aim.x);
    const int dy = static_cast<int>(aim.y - pivot.y);
    const float slope = static_cast<float>(dy) / static_cast<float>(dx);
    return static_cast<int>(static_cast<float>(run) * slope + pivot.y);
}

}  // namespace

float ProjectileSpeed(int weaponIndex) {
    switch (weaponIndex) {
        case kPistol:
            return 720.0f;
        case kGrenadeLauncher:
        case kRocketLauncher:
            return 480.0f;
        default:
            return 0.0f;
    }
}

ShotPlan PlanShot(const ShotInput& input) {
    ShotPlan plan;
    const float speed = ProjectileSpeed(input.weaponIndex);
    if (speed == 0.0f) {
        return plan;
    }
    const int x0 = static_cast<int>(input.aimPoint.x);
    const int y0 = static_cast<int>(input.aimPoint.y);
    plan.lowShot = y0 < static_cast<int>(0.25f * kDesignHeight);
    const int landingLine = static_cast<int>(0.8f * kDesignWidth) - input.grenadeRange;

    // The aim limit keeps x at least 0.1 W + 15 left of the pivot, so dx is never 0; an aim that
    // got past it anyway falls where it was aimed instead of dividing by zero.
    const bool hasSlope = static_cast<int>(input.pivot.x - input.aimPoint.x) != 0;
    if (plan.lowShot || !hasSlope) {
        const int x = input.weaponIndex == kGrenadeLauncher ? std::max(x0, landingLine) : x0;
        plan.targetPoint = {static_cast<float>(x), static_cast<float>(y0)};
    } else if (input.weaponIndex == kGrenadeLauncher) {
        const int ny = LineHeight(input.pivot, input.aimPoint, input.grenadeRange);
        plan.targetPoint = {static_cast<float>(landingLine), static_cast<float>(ny)};
    } else {
        const int run = static_cast<int>(input.pivot.x + 100.0f);
        const int ny = LineHeight(input.pivot, input.aimPoint, run);
        plan.targetPoint = {-100.0f - input.spriteWidth, static_cast<float>(ny)};
    }
    plan.flightTime = GetTwoPointDistance(input.pivot, plan.targetPoint) / speed;
    return plan;
}

}  // namespace combat
