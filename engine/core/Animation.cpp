/*
 * Holds the frames, delay and loop count of an animation and works out its total length.
 */
#include "engine/core/Animation.h"

#include "engine/core/Seconds.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    auto* animation = new Animation();
    // Filling goes through the member functions so that their rules on null frames, negative
    // delays and zero loops apply.
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frames_.emplace_back(frame);
    }
}

double Animation::getTotalSeconds() const {
    // Three frames at 0.1f with 2 loops give 0.6 seconds.
    return intendedSeconds(delay_) * static_cast<double>(frames_.size()) * loops_;
}

}  // namespace engine
