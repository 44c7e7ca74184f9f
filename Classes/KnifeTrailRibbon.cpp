/*
 * Turns a trail of points into a plain list of coloured triangles. The newest point is first
 * pushed out to the tip, then each inner point gets an edge point on either side, and last the
 * middle line is joined to both edges. Trail points run from oldest to newest while the edge lists
 * run from the head back, so the two are indexed in opposite directions.
 */
#include "Classes/KnifeTrailRibbon.h"

#include <algorithm>
#include <cmath>

namespace {

const engine::Color4B kCentre(255, 255, 255, 255);
const engine::Color4B kLeftEdge(255, 200, 0, 255);
const engine::Color4B kRightEdge(255, 255, 0, 255);

engine::Vertex vertex(const engine::Point& p, const engine::Color4B& colour) {
    engine::Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = colour;
    return v;
}

}  // namespace

std::vector<engine::Vertex> KnifeTrailRibbon::build(const engine::Point* points, int count,
                                                    float contentScale) {
    std::vector<engine::Vertex> triangles;
    if (!points || count < kMinPoints || count > kMaxPoints) {
        return triangles;
    }
    const int n = count;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    std::vector<engine::Point> centre(points, points + n);
    const float heading = (centre[at(n - 1)] - centre[at(n - 2)]).angle();
    const engine::Point tip =
        centre[at(n - 1)] +
        engine::Point(std::cos(heading), std::sin(heading)) * (kTipLength * contentScale);
    centre[at(n - 1)] = tip;

    // Edge k belongs to centre point n - 1 - k: edge 0 is the tip, the last is the oldest point.
    std::vector<engine::Point> left(at(n), tip);
    std::vector<engine::Point> right(at(n), tip);
    // i and k always add up to n - 1. The half width is half the point's index, held between 3 and
    // 8: index 4 gives 3, index 10 gives 5, and 16 or more gives 8.
    for (int i = n - 2, k = 1; i >= 1; --i, ++k) {
        const float halfWidth =
            std::clamp(static_cast<float>(i) * 0.5f, kMinHalfWidth, kMaxHalfWidth);
        // The direction of the stored trail, not of the copy whose newest point is the tip.
        const float theta = (points[i] - points[i - 1]).angle();
        // This is the trail's direction turned a quarter: for a trail heading along +x, theta is 0
        // and across is (0, -halfWidth).
        const engine::Point across(std::sin(theta) * halfWidth, -std::cos(theta) * halfWidth);
        left[at(k)] = centre[at(i)] + across;
        right[at(k)] = centre[at(i)] - across;
    }
    left[at(n - 1)] = right[at(n - 1)] = points[0];

    const auto add = [&triangles](const engine::Vertex& a, const engine::Vertex& b,
                                  const engine::Vertex& c) {
        triangles.insert(triangles.end(), {a, b, c});
    };
    const auto mid = [](const engine::Point& p) { return vertex(p, kCentre); };
    const auto l = [&left, &at](int k) { return vertex(left[at(k)], kLeftEdge); };
    const auto r = [&right, &at](int k) { return vertex(right[at(k)], kRightEdge); };

    // Two head triangles take 6 vertices and each of the n - 3 steps behind them takes 12, so 3
    // points give 6 vertices and 5 points give 30.
    triangles.reserve(at(6 + 12 * (n - 3)));
    add(mid(tip), mid(centre[at(n - 2)]), l(1));
    add(mid(tip), r(1), mid(centre[at(n - 2)]));
    // Each step covers the stretch between two neighbouring centre points with two triangles on
    // the left and two on the right.
    for (int u = 0; u <= n - 4; ++u) {
        const engine::Vertex a = mid(centre[at(n - 2 - u)]);
        const engine::Vertex b = mid(centre[at(n - 3 - u)]);
        add(a, b, l(u + 1));
        add(l(u + 1), b, l(u + 2));
        add(r(u + 1), r(u + 2), a);
        add(a, r(u + 2), b);
    }
    return triangles;
}
