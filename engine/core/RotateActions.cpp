/*
 * Turns a node by interpolating from the rotation it has when the action starts. Each update()
 * computes the angle from start_ and delta_, so rounding errors do not add up over frames.
 */
#include "engine/core/RotateActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaDegrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The remainder lies within -180 to 180: from 350 to 10 it is 20, not -340, so the node turns
    // through 370 and update() finally sets 10.
    delta_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
}

}  // namespace engine
