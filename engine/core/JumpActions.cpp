/*
 * Moves a node in a straight line along delta_, with jumps_ equal hops added to y. JumpTo reuses
 * this by deriving delta_ in startWithTarget, after the base call has recorded start_.
 */
#include "engine/core/JumpActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 1);
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (t >= 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The parabola is 0 at take-off and landing and reaches height_ at hop 0.5: with two jumps, t
    // 0.25 is the top of the first.
    const float lift = height_ * 4.0f * hop * (1.0f - hop);
    target_->setPosition({start_.x + delta_.x * t, start_.y + delta_.y * t + lift});
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->height_ = height;
    action->jumps_ = std::max(jumps, 1);
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (t >= 1.0f) {
        // Set directly because start_ + (end_ - start_) may round to a slightly different point.
        target_->setPosition(end_);
    } else {
        JumpBy::update(t);
    }
}

}  // namespace engine
