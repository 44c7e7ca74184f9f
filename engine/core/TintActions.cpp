/*
 * Both actions record the target's colour when they start and work out each step from that colour,
 * not from the current one, so rounding does not build up. One moves towards a given colour, the
 * other adds a growing share of signed amounts. startWithTarget must therefore run before update.
 */
#include "engine/core/TintActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Clamps before narrowing, because the cast alone would wrap: 260 would become 4 instead of 255.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// From 200 with a delta of -100, t 0.25 gives 175.
std::uint8_t blend(std::uint8_t from, float delta, float t) {
    return channel(static_cast<float>(from) + delta * t);
}

}  // namespace

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->end_ = {red, green, blue};
    action->autorelease();
    return action;
}

// The colour is read here and not in create, so the tint begins from what the target shows when
// the action starts.
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (t >= 1.0f) {
        target_->setColor(end_);
        return;
    }
    const auto delta = [](std::uint8_t from, std::uint8_t to) {
        return static_cast<float>(to) - static_cast<float>(from);
    };
    target_->setColor({blend(start_.r, delta(start_.r, end_.r), t),
                       blend(start_.g, delta(start_.g, end_.g), t),
                       blend(start_.b, delta(start_.b, end_.b), t)});
}

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    action->autorelease();
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// The full sum is clamped, not the amount: 250 plus 20 ends at 255, and a following TintBy of -20
// then ends at 235, not at 250.
void TintBy::update(float t) {
    target_->setColor(
        {blend(start_.r, deltaR_, t), blend(start_.g, deltaG_, t), blend(start_.b, deltaB_, t)});
}

}  // namespace engine
