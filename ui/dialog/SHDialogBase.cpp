#include "ui/dialog/SHDialogBase.h"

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
    if (!exitNotification_.empty()) {
        const std::string name = exitNotification_;
        exitNotification_.clear();
        engine::NotificationCenter::getInstance().postNotification(name);
    }
    if (colorLayer_) {
        colorLayer_->removeFromParentAndCleanup(true);
    } else {
        removeFromParentAndCleanup(true);
    }
}

}  // namespace SHUI
