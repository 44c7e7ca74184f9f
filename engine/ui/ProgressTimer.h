#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"

namespace engine {

// Shows part of a sprite's picture by a percentage: a bar that grows from its midpoint along
// the axes its change rate names, or a radial sweep clockwise from twelve o'clock round the
// midpoint. Midpoint and change rate are fractions of the picture (0 … 1). The timer is as
// large as its sprite; colour and opacity are the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0 … 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Radial: the centre of the sweep. Bar: where the bar grows from.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    // Bar only: 1 on an axis the bar grows along, 0 on one it fills at once.
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    // The shape in the timer's own points: a quad (bar) or a triangle fan cut into triangles
    // (radial); empty at 0 %.
    const std::vector<Vertex>& getVertices() const;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The vertex at a fraction of the picture, its texture coordinates interpolated between the
    // sprite's corners, so regions, rotated frames and flips come out right.
    Vertex vertexAt(const Point& fraction) const;
    void updateBar() const;
    void updateRadial() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1.0f, 1.0f};
    mutable std::vector<Vertex> vertices_;
    mutable bool dirty_ = true;
    std::vector<Vertex> drawn_;
};

}  // namespace engine
