/*
 * Enables touches on a plain layer, registers it as a swallowing delegate and claims each touch
 * while it is shown.
 */
#include "ui/dialog/SHPopLayerBase.h"

#include "engine/core/Director.h"

namespace SHUI {

SHPopLayerBase* SHPopLayerBase::create() {
    return engine::createAutoreleased<SHPopLayerBase>();
}

bool SHPopLayerBase::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void SHPopLayerBase::registerWithTouchDispatcher() {
    // The priority comes through the virtual getter, so a subclass may supply its own.
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(
        this, getHandlerPriority(), true);
}

bool SHPopLayerBase::onTouchBegan(engine::Touch* /*touch*/) {
    return isShownUpToRoot(this);
}

}  // namespace SHUI
