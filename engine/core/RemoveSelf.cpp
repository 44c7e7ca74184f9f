/*
 * Makes an autoreleased action whose update() detaches the target, ignoring progress and passing
 * on the stored cleanup choice.
 */
#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float /*t*/) {
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
