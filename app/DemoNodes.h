#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/FontRasterizer.h"

namespace gravelurk {

// A square of one colour that turns at a steady rate: the demo's moving parts.
class SpinningSquare : public engine::Node {
public:
    static SpinningSquare* create(float side, const engine::Color4B& color, float degreesPerSecond);
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

private:
    engine::Color4B color_;
    float degreesPerSecond_ = 0.0f;
};

// A line of text drawn by the current font rasteriser, centred on the node's position.
class TextNode : public engine::Node {
public:
    static TextNode* create(const std::string& text, const engine::FontDefinition& font,
                            const engine::Color4B& color);
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

private:
    engine::RefPtr<engine::Texture2D> texture_;
    engine::Color4B color_;
};

}  // namespace gravelurk
