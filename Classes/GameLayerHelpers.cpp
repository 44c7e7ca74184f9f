/*
 * Measures the straight-line distance between two points: (0, 0) to (3, 4) gives 5.
 */
#include "Classes/GameLayerHelpers.h"

#include <cmath>

float GameLayerHelpers::GetTwoPointDistance(const engine::Point& a, const engine::Point& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
