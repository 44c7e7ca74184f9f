/*
 * Works out where the four corners of a bunny's cell land on screen, in whichever corner order the
 * caller passes.
 */
#include "bench/bunnymark/BunnyCorners.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "bench/bunnymark/BunnyAtlas.h"

namespace bunnymark {

std::array<CornerPoint, 4> turnedCorners(const BunnyPose& pose, int windowHeight,
                                         const std::array<CornerSide, 4>& sides) {
    constexpr float kHalf = BunnyAtlas::kCell / 2.0f;
    const float centreX = pose.x;
    // Flips the pose's upward y, so windowHeight must be in the pose's units.
    const float centreY = static_cast<float>(windowHeight) - pose.y;
    float cosine = 1.0f;
    float sine = 0.0f;
    if (pose.degrees != 0.0f) {
        const float radians = pose.degrees * std::numbers::pi_v<float> / 180.0f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    std::array<CornerPoint, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float ox = sides[i].across * kHalf;
        const float oy = sides[i].down * kHalf;
        // With y down a positive angle turns clockwise: at 90 degrees the top-right offset (16,
        // -16) becomes (16, 16), the bottom-right.
        corners[i] = {centreX + ox * cosine - oy * sine, centreY + ox * sine + oy * cosine};
    }
    return corners;
}

}  // namespace bunnymark
