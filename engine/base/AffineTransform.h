#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise rotation by the angle in radians.
    static AffineTransform rotation(float radians);

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this after other: (this * other)(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const;
    // The inverse map; a singular transform (a zero scale) gives the identity.
    AffineTransform inverse() const;
};

}  // namespace engine
