/*
 * Toggles a node's visibility from the progress t, remembering at the start what to restore.
 */
#include "engine/core/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    // Zero blinks would keep the phase at 0 and the target hidden until the end, so at least one
    // is used.
    action->blinks_ = std::max(blinks, 1u);
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With 2 blinks, t = 0.3 gives phase 0.6, shown; t = 0.6 gives 1.2, whose fraction 0.2 means
    // hidden.
    const float phase = t * static_cast<float>(blinks_);
    target_->setVisible(phase - std::floor(phase) >= 0.5f);
}

}  // namespace engine
