#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"

namespace engine {

// A ribbon that trails behind a moving point. Moving the streak (setPosition) lays down a new
// point once it is at least the minimum segment away from the last one; every point fades out
// over the fade time and is then dropped. The ribbon is as wide as the stroke, tinted by the
// streak's colour, and drawn in its parent's space, so the streak's own anchor, scale and
// rotation do not bend it.
class MotionStreak : public Node {
public:
    // Null without a texture.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                      Texture2D* texture);

    using Node::setPosition;
    void setPosition(const Point& position) override;
    // Drops every point: the next position starts a new ribbon.
    void reset();
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    Texture2D* getTexture() const { return texture_.get(); }
    std::size_t getPointCount() const { return points_.size(); }

    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    struct TrailPoint {
        Point position;
        float age;
    };
    void addPointIfFar(const Point& position);

    RefPtr<Texture2D> texture_;
    float fade_ = 0.0f;
    float minSegment_ = 0.0f;
    float stroke_ = 0.0f;
    BlendMode blend_ = BlendMode::Normal;
    // Newest last.
    std::deque<TrailPoint> points_;
    std::vector<Vertex> triangles_;
};

}  // namespace engine
