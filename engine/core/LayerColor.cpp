/*
 * Fills a rectangle of the layer's content size with one colour. initWithColor splits the given
 * colour into the node's colour and opacity, and draw joins their displayed values again on each
 * call, so tints and fades from parents show up without further work here.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Must follow Layer::init, which sets the size to the whole window.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // Lower row first, then the upper one, left to right in each.
    const Point corners[4] = {
        {0.0f, 0.0f}, {size.width, 0.0f}, {0.0f, size.height}, {size.width, size.height}};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Point p = transform.apply(corners[i]);
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].color = color;
    }
    renderer.drawQuads(nullptr, quad, 1, blend_);
}

}  // namespace engine
