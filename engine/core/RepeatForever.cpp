/*
 * Plays one finite action round after round, with step() turning frame deltas into the inner
 * action's progress. A frame inside a round takes a short path, and one that reaches the round's
 * end goes through finishRounds(). The inner action is started and stopped here, so each round
 * begins with a fresh start.
 */
#include "engine/core/RepeatForever.h"

#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->length_ = action->getDurationSeconds();
    repeat->inverseLength_ = repeat->length_ > 0.0 ? 1.0 / repeat->length_ : 0.0;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    // The first step adds no time, so a round of non-zero length begins at progress 0.
    if (started_) [[likely]] {
        elapsed_ += dt;
    } else {
        started_ = true;
    }
    if (length_ > 0.0 && elapsed_ + kTimeTolerance < length_) {
        inner_->update(static_cast<float>(elapsed_ * inverseLength_));
        return;
    }
    finishRounds();
}

// With a length of 0.5 and 1.2 elapsed, two rounds end and the third is updated to 0.2 / 0.5 =
// 0.4.
void RepeatForever::finishRounds() {
    Node* const target = target_;
    const double length = length_;
    // A zero-length round runs once a frame rather than endlessly.
    while (length <= 0.0 || elapsed_ + kTimeTolerance >= length) {
        inner_->update(1.0f);
        if (target_ != target) {
            return;  // stopped from inside the action
        }
        inner_->stop();
        inner_->startWithTarget(target);
        if (length <= 0.0) {
            return;
        }
        // The tolerance can end a round slightly early, which would leave a negative remainder
        // without the clamp.
        elapsed_ = std::max(elapsed_ - length, 0.0);
    }
    inner_->update(static_cast<float>(elapsed_ * inverseLength_));
}

}  // namespace engine
