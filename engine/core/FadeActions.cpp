/*
 * Fades a node's opacity linearly from start_ to end_ as update receives progress. FadeIn and
 * FadeOut fix both ends in create and clear fromCurrent_. A plain FadeTo reads start_ from the
 * node in startWithTarget instead, so that call must come before the first update.
 */
#include "engine/core/FadeActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Only for progress outside [0, 1], which easing may give.
[[gnu::noinline]] void showFarOpacity(Node* target, float value) {
    target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->end_ = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (fromCurrent_) {
        start_ = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    // Progress beyond 1 also lands on end_, so an easing that overshoots near the finish does not
    // carry the opacity past it.
    if (t >= 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    if (value >= 0.0f && value < 256.0f) {
        // std::lround without the library call: below 256 the fraction value - trunc(value) is
        // exact, so halves round away from zero as with lround.
        const int whole = static_cast<int>(value);
        // Halfway from 255 to 0 the value is 127.5: whole is 127, the fraction 0.5 adds one, and
        // 128 is set.
        target_->setOpacity(
            static_cast<std::uint8_t>(whole + (value - static_cast<float>(whole) >= 0.5f)));
        return;
    }
    showFarOpacity(target_, value);
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->start_ = 0;
    action->end_ = 255;
    action->fromCurrent_ = false;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->start_ = 255;
    action->end_ = 0;
    action->fromCurrent_ = false;
    action->autorelease();
    return action;
}

}  // namespace engine
