/*
 * Records where the streak has been and draws the recorded points as a textured ribbon.
 * setPosition adds points at the back of the queue, update ages them and drops the old ones from
 * the front, and visit rebuilds the triangles from what is left.
 */
#include "engine/ui/MotionStreak.h"

#include <algorithm>

#include "engine/ui/TextureSource.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (!streak->initWithFade(fade, minSegment, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return create(fade, minSegment, stroke, color, TextureSource::load(textureFile));
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture) {
    if (!texture) {
        return false;
    }
    texture_ = texture;
    // Negative settings count as zero. With a fade of zero nothing is drawn, and update drops the
    // points at once.
    fade_ = std::max(fade, 0.0f);
    minSegment_ = std::max(minSegment, 0.0f);
    stroke_ = std::max(stroke, 0.0f);
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::setPosition(const Point& position) {
    Node::setPosition(position);
    addPointIfFar(position);
}

void MotionStreak::addPointIfFar(const Point& position) {
    // The first point is laid down wherever it is, as there is nothing to measure from.
    if (!points_.empty()) {
        const float distance = points_.back().position.distance(position);
        // A streak that does not move lays nothing down, whatever the minimum.
        if (distance <= 0.0f || distance < minSegment_) {
            return;
        }
    }
    points_.push_back({position, 0.0f});
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    for (TrailPoint& point : points_) {
        point.age += dt;
    }
    // Points age equally and the oldest is in front, so the loop can stop at the first one still
    // young enough.
    while (!points_.empty() && points_.front().age >= fade_) {
        points_.pop_front();
    }
}

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A ribbon needs two points, which also keeps n - 1 below from being zero; the fade time is a
    // divisor too.
    if (!isVisible() || points_.size() < 2 || fade_ <= 0.0f) {
        return;
    }
    // Two vertices a point, either side of the ribbon's centre line, fading with age.
    const std::size_t n = points_.size();
    std::vector<Vertex> edges(2 * n);
    const float half = stroke_ / 2.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after; an end
        // point stands in for its missing neighbour.
        const Point before = points_[i == 0 ? 0 : i - 1].position;
        const Point after = points_[i + 1 == n ? i : i + 1].position;
        Point along = after - before;
        const float length = along.length();
        // Neighbours at the same place, as when the streak turns straight back, give no direction,
        // so the x axis is used rather than dividing by zero.
        along = length > 0.0f ? along / length : Point(1.0f, 0.0f);
        const Point across(-along.y * half, along.x * half);
        // An age of 0.5 with a fade of 2 leaves 0.75; at opacity 255 that makes an alpha of 191.
        const float life = 1.0f - std::clamp(points_[i].age / fade_, 0.0f, 1.0f);
        const Color4B color(getDisplayedColor(),
                            static_cast<std::uint8_t>(life * getDisplayedOpacity() + 0.5f));
        // The texture is stretched once over the ribbon, from 0 at the oldest point to 1 at the
        // newest.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        for (int side = 0; side < 2; ++side) {
            const Point p =
                parentTransform.apply(points_[i].position + (side == 0 ? across : -across));
            edges[2 * i + side] = {p.x, p.y, color, u, side == 0 ? 0.0f : 1.0f};
        }
    }
    triangles_.clear();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vertex& a = edges[2 * i];
        const Vertex& b = edges[2 * i + 1];
        const Vertex& c = edges[2 * i + 2];
        const Vertex& d = edges[2 * i + 3];
        // Two triangles, wound the same way, fill the stretch between neighbouring points: three
        // points give 12 vertices.
        triangles_.insert(triangles_.end(), {a, b, c, b, d, c});
    }
    renderer.drawTriangles(texture_.get(), triangles_.data(), triangles_.size(), blend_);
}

}  // namespace engine
