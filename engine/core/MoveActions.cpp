/*
 * Moves a node in a straight line by setting its position from a start point and the fraction t.
 * The start is read in startWithTarget, which must therefore run before update.
 */
#include "engine/core/MoveActions.h"

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, which the base call has just recorded.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // Adding the rounded difference to start_ could miss end_ slightly, so the last step sets it
    // directly.
    if (t >= 1.0f) {
        target_->setPosition(end_);
    } else {
        MoveBy::update(t);
    }
}

}  // namespace engine
