/*
 * Moves a node along a cubic curve by setting its position from the progress t. Both actions work
 * with offsets from start_, which is captured when the action starts, not when it is created; the
 * absolute variant converts its points to offsets at that moment and then shares the same update.
 */
#include "engine/core/BezierActions.h"

#include "engine/core/Node.h"

namespace engine {
namespace {

float cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->config_ = config;
    action->autorelease();
    return action;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    const BezierConfig& c = config_;
    // The first point is zero because the curve is computed as an offset from start_.
    const Point offset(cubic(0.0f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                       cubic(0.0f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    target_->setPosition(start_ + offset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->absolute_ = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    // The base call must come first, since it sets start_. From a start of (10, 0), an end of
    // (110, 50) becomes the offset (100, 50).
    BezierBy::startWithTarget(target);
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

void BezierTo::update(float t) {
    // Subtracting start_ and adding it back can round, so the last step uses the given end point
    // itself.
    if (t >= 1.0f) {
        target_->setPosition(absolute_.endPosition);
    } else {
        BezierBy::update(t);
    }
}

}  // namespace engine
