/*
 * Makes a colour layer as large as the window, and takes that layer off its own parent once its
 * last child has been removed.
 */
#include "ui/dialog/SHDialogBackdrop.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

namespace SHUI {

SHDialogBackdrop* SHDialogBackdrop::create(const engine::Color4B& color) {
    auto* backdrop = new SHDialogBackdrop();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    if (!backdrop->initWithColor(color, window.width, window.height)) {
        delete backdrop;
        return nullptr;
    }
    backdrop->autorelease();
    return backdrop;
}

void SHDialogBackdrop::removeChild(engine::Node* child, bool cleanup) {
    // Leaving the scene may release the last owner of this backdrop.
    const engine::RefPtr<SHDialogBackdrop> keepAlive(this);
    engine::LayerColor::removeChild(child, cleanup);
    // Tested after the base call, so the removed child no longer counts. Without a parent there is
    // nothing left to leave.
    if (getChildren().empty() && getParent()) {
        removeFromParentAndCleanup(cleanup);
    }
}

}  // namespace SHUI
