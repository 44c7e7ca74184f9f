/*
 * Plays the inner action back to back inside one interval. update() turns overall progress into
 * seconds, finishes each round already passed, then positions the current one. An inner action is
 * started lazily there, and innerRunning_ tells stop() whether one needs ending.
 */
#include "engine/core/Repeat.h"

#include "engine/core/Seconds.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->setDurationSeconds(action->getDurationSeconds() * times);
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double length = inner_->getDurationSeconds();
    const double now = t >= 1.0f ? duration_ : t * duration_;
    Node* const target = target_;
    while (completed_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target);
        }
        const double end = length * (completed_ + 1);
        if (t < 1.0f && now + kCompositeTimeTolerance < end) {
            // With 3 rounds of 0.5 s, t = 0.5 gives now = 0.75: round one is completed, then round
            // two gets (0.75 - 0.5) / 0.5 = 0.5.
            inner_->update(static_cast<float>((now - (end - length)) / length));
            return;
        }
        inner_->update(1.0f);
        if (target_ != target || !innerRunning_) {
            return;  // stopped from inside the action
        }
        innerRunning_ = false;
        inner_->stop();
        ++completed_;
    }
}

}  // namespace engine
