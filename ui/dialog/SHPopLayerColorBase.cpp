/*
 * Covers the window with one colour and claims each touch it is offered while it and its ancestors
 * are visible. init() and the create() that takes a colour both go through initWithColor(), which
 * sizes the layer and enables touches.
 */
#include "ui/dialog/SHPopLayerColorBase.h"

#include "engine/core/Director.h"

namespace SHUI {

SHPopLayerColorBase* SHPopLayerColorBase::create() {
    return engine::createAutoreleased<SHPopLayerColorBase>();
}

SHPopLayerColorBase* SHPopLayerColorBase::create(const engine::Color4B& color) {
    auto* layer = new SHPopLayerColorBase();
    // Called directly, so the default colour in init() plays no part.
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SHPopLayerColorBase::init() {
    return initWithColor(kDimmed);
}

bool SHPopLayerColorBase::initWithColor(const engine::Color4B& color) {
    // The size is read once here; nothing in this class follows a later change of the window.
    const engine::Size window = engine::Director::getInstance().getWinSize();
    if (!engine::LayerColor::initWithColor(color, window.width, window.height)) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void SHPopLayerColorBase::registerWithTouchDispatcher() {
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(
        this, getHandlerPriority(), true);
}

bool SHPopLayerColorBase::onTouchBegan(engine::Touch* /*touch*/) {
    return isShownUpToRoot(this);
}

}  // namespace SHUI
