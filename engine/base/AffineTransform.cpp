/*
 * Builds, combines, applies and inverts 2D affine maps as plain values; no method changes the
 * transform it is called on.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(float radians) {
    AffineTransform t;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    t.a = cosine;
    t.b = sine;
    t.c = -sine;
    t.d = cosine;
    return t;
}

// All four corners are mapped because rotation can make any of them the extreme one. A quarter
// turn of the rectangle (0, 0, 2, 1) gives about (-1, 0, 1, 2).
Rect AffineTransform::apply(const Rect& r) const {
    const Point corners[4] = {
        apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
        apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    // The other map's translation passes through this linear part before this translation is
    // added. With translation(10, 0).concat(scaling(2, 2)), the point (1, 1) becomes (2, 2), then
    // (12, 2).
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // Guards the divisions below; a uniform scale under about 1e-6 already counts as singular.
    if (std::fabs(det) < 1e-12f) {
        return identity();
    }
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

}  // namespace engine
