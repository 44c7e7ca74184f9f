/*
 * Draws the demo's two simple nodes, a turning square and a line of text, each as one quad. Each
 * create() sets the node up and hands it to the autorelease pool, so the caller must add it to a
 * parent or retain it to keep it. The drawing code maps the content size through the transform it
 * is given, so the size must be set before anything shows.
 */
#include "app/DemoNodes.h"

#include "engine/core/Renderer.h"

namespace gravelurk {
namespace {

// The node's content rectangle through its transform, as a quad of one colour.
void drawContent(engine::Renderer& renderer, const engine::AffineTransform& transform,
                 const engine::Size& size, const engine::Color4B& color,
                 const engine::Texture2D* texture) {
    // Both rows run left to right, so corner i pairs with u[i] and v[i]; reordering one array
    // alone would twist the picture. v runs against y: the edge at y = 0 takes v = 1.
    const engine::Point corners[4] = {
        transform.apply({0.0f, 0.0f}), transform.apply({size.width, 0.0f}),
        transform.apply({0.0f, size.height}), transform.apply({size.width, size.height})};
    const float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    engine::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {corners[i].x, corners[i].y, color, u[i], v[i]};
    }
    renderer.drawQuads(texture, quad, 1, engine::BlendMode::Normal);
}

}  // namespace

SpinningSquare* SpinningSquare::create(float side, const engine::Color4B& color,
                                       float degreesPerSecond) {
    auto* square = new SpinningSquare();
    square->init();
    square->autorelease();
    square->color_ = color;
    square->degreesPerSecond_ = degreesPerSecond;
    square->setContentSize({side, side});
    square->setAnchorPoint({0.5f, 0.5f});
    square->scheduleUpdate();
    return square;
}

void SpinningSquare::update(float dt) {
    // Scaled by dt, so the speed doesn't hang on the frame rate: 90 degrees per second over 0.5 s
    // adds 45.
    setRotation(getRotation() + degreesPerSecond_ * dt);
}

void SpinningSquare::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    drawContent(renderer, transform, getContentSize(), color_, nullptr);
}

TextNode* TextNode::create(const std::string& text, const engine::FontDefinition& font,
                           const engine::Color4B& color) {
    auto* node = new TextNode();
    node->init();
    node->autorelease();
    node->color_ = color;
    node->setAnchorPoint({0.5f, 0.5f});
    // With no rasteriser the node is still returned, but has no texture and draws nothing.
    if (engine::FontRasterizer* fonts = engine::FontRasterizer::getCurrent()) {
        node->texture_ = fonts->rasterize(text, font);
    }
    if (node->texture_) {
        node->setContentSize(node->texture_->getContentSize());
    }
    return node;
}

void TextNode::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    if (texture_) {
        drawContent(renderer, transform, getContentSize(), color_, texture_.get());
    }
}

}  // namespace gravelurk
