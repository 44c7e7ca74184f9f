#include "ui/dialog/SHDialogBase.h"

#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Sequence.h"
#include "support/layout/SHPlatform.h"
#include "support/layout/SHUtility.h"

namespace SHUI {

SHDialogBase* SHDialogBase::create() {
    return engine::createAutoreleased<SHDialogBase>();
}

bool SHDialogBase::init() {
    return initWithColor(getPopColor());
}

bool SHDialogBase::initWithColor(const engine::Color4B& color) {
    if (!SHPopLayerBase::init()) {
        return false;
    }
    popColor_ = color;
    SHSupports::SHUtility::scaleLayerToCenter(this, SHPlatform::sharedPlatform()->getDeviceSize());
    return true;
}

void SHDialogBase::onEnter() {
    SHPopLayerBase::onEnter();
    if (appearAction_) {
        return;
    }
    const float scale = getScale();
    appearAction_ = runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBounceHalfSeconds, scale + kBounceOvershoot),
         engine::ScaleTo::create(kBounceHalfSeconds, scale)}));
}

void SHDialogBase::close() {
    // Removal below may release the last owner of this dialog.
    const engine::RefPtr<SHDialogBase> keepAlive(this);
    postExitNotification();
    // The backdrop goes with the removal; a second close() must not reach it.
    if (engine::LayerColor* backdrop = std::exchange(colorLayer_, nullptr)) {
        backdrop->removeFromParentAndCleanup(true);
    } else {
        removeFromParentAndCleanup(true);
    }
}

void SHDialogBase::cleanup() {
    // Taken away without close(), as when its scene is replaced: the queue would otherwise
    // count it as shown for ever and never show another dialog.
    postExitNotification();
    colorLayer_ = nullptr;
    SHPopLayerBase::cleanup();
}

void SHDialogBase::postExitNotification() {
    if (!exitNotification_.empty()) {
        const std::string name = std::exchange(exitNotification_, std::string());
        engine::NotificationCenter::getInstance().postNotification(name);
    }
}

}  // namespace SHUI
