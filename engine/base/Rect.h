#pragma once

#include <algorithm>

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {

// An axis-aligned rectangle: origin at its lower-left corner, size extending right and up.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2.0f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2.0f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges are inside: a point on the border is contained.
    constexpr bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }

    // True when the two rectangles overlap or touch; the test the hit checks use.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }

    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const {
        const float minX = std::min(getMinX(), o.getMinX());
        const float minY = std::min(getMinY(), o.getMinY());
        const float maxX = std::max(getMaxX(), o.getMaxX());
        const float maxY = std::max(getMaxY(), o.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

}  // namespace engine
