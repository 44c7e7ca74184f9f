#pragma once

#include "engine/base/Color.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha and is modulated like any
// node's.
class LayerColor : public Layer {
public:
    // As large as the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
