#pragma once

#include <array>

#include "bench/bunnymark/BunnyField.h"

namespace bunnymark {

struct CornerPoint {
    float x = 0.0f, y = 0.0f;
};

// Which corner of the cell: -1 or 1 across and down (the window's y) from its centre.
struct CornerSide {
    float across = 0.0f, down = 0.0f;
};

// The bunny's corners in window pixels, y down, turned clockwise about its centre, in the order
// of sides, so that each runner lists them as its renderer wants.
std::array<CornerPoint, 4> turnedCorners(const BunnyPose& pose, int windowHeight,
                                         const std::array<CornerSide, 4>& sides);

}  // namespace bunnymark
