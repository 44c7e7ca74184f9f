#include "engine/core/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
}

void ActionInterval::step(float dt) {
    if (!started_) {
        started_ = true;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    if (elapsed_ >= duration_) {
        update(1.0f);
        return;
    }
    update(std::min(static_cast<float>(elapsed_ / duration_), 1.0f));
}

}  // namespace engine
