#pragma once

#include <array>
#include <vector>

#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/core/LayerColor.h"

// The knife's glowing trail: the last few points of the swipe drawn as a tapered ribbon (see
// KnifeTrailRibbon). It only draws; the game scene deals the knife's damage along the same
// swipe and lets this layer take touches only while the knife is in hand. The trail loses its
// oldest point every second frame, finger down or not, and stops being drawn at two points.
class DrawLines : public engine::LayerColor {
public:
    static constexpr int kMaxPoints = 16;
    // A swipe draws no further than the knife cuts.
    static constexpr float kMaxSwipeLength = 150.0f;
    // Closer points than this to the last one are not stored.
    static constexpr float kMinPointSpacing = 5.0f;
    // The knife reaches only the right part of the field: 0.6 of the design width.
    static constexpr float kReachFactor = 0.6f;

    static DrawLines* create();
    ~DrawLines() override;

    bool init() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A touch taken away (the window lost focus) ends the swipe as a lifted finger does, so the
    // next one has its whole length.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The shortening, once a frame.
    void update(float dt) override;

    static float GetTwoPointDistance(const engine::Point& a, const engine::Point& b);

    int getPointCount() const { return pointCount_; }
    // The stored points, oldest first, in pixels (layer points × the content scale factor).
    std::vector<engine::Point> getTrailPoints() const;

private:
    void dropOldest();
    float reachX() const { return kReachFactor * trailSize_.width; }

    int pointCount_ = 0;
    std::array<engine::Point, kMaxPoints> trailPoints_{};
    engine::Point trailCurrent_;
    engine::Point trailPrevious_;
    engine::Size trailSize_;
    float trailLength_ = 0.0f;
    bool fadeCounter_ = false;
    // Rebuilt every frame; kept only so that a frame does not allocate.
    std::vector<engine::Vertex> screenVertices_;
};
