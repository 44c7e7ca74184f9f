#pragma once

#include <vector>

#include "engine/base/Point.h"
#include "engine/core/Renderer.h"

// The knife trail's blade: a ribbon through the trail points, white along its middle, orange
// along its left edge and yellow along its right, pointed at the head where it runs on past the
// newest point. Widest (8 on each side) near the head of a long trail, narrowing to 3 toward the
// tail. Built in the points' own units; the caller maps the vertices to the screen.
class KnifeTrailRibbon {
public:
    // How far the tip runs on past the newest point, before the content scale.
    static constexpr float kTipLength = 10.0f;
    static constexpr float kMinHalfWidth = 3.0f;
    static constexpr float kMaxHalfWidth = 8.0f;
    // Fewer points than this draw nothing; more than the upper bound are refused as damaged.
    static constexpr int kMinPoints = 3;
    static constexpr int kMaxPoints = 1024;

    // The ribbon's triangles, three vertices each, for points oldest first; empty outside
    // kMinPoints … kMaxPoints.
    static std::vector<engine::Vertex> build(const engine::Point* points, int count,
                                             float contentScale);
};
