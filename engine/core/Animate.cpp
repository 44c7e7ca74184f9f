#include "engine/core/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"

namespace engine {
namespace {

// x - floor(x). Progress is almost always in [0, loops), where truncating is flooring and costs
// no library call; anything else (eased progress below 0, huge loop counts) takes the long way.
float fractionOf(float x) {
    constexpr float kExactIntegers = 8388608.0f;  // 2^23: every float from here on is whole
    if (x >= 0.0f && x < kExactIntegers) {
        return x - static_cast<float>(static_cast<int>(x));
    }
    return x - std::floor(x);
}

}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        return nullptr;
    }
    auto* action = new Animate();
    action->animation_ = animation;
    // The length is fixed here, whereas the frame count and loops are read at each start.
    action->setDurationSeconds(animation->getTotalSeconds());
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    frameCount_ = animation_->getFrames().size();
    loops_ = static_cast<float>(animation_->getLoops());
    // Makes the first show() of a rerun set its frame even if the index equals the last one shown.
    showing_ = false;
    originalFrame_ = nullptr;
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->displayFrame();
    }
}

void Animate::stop() {
    if (sprite_ && originalFrame_) {
        sprite_->setDisplayFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const std::size_t count = frameCount_;
    if (!sprite_ || count == 0) {
        return;
    }
    show(frameAt(t, count, loops_));
}

std::size_t Animate::frameAt(float t, std::size_t frameCount, float loops) {
    if (t >= 1.0f) {
        return frameCount - 1;
    }
    const float inLoop = fractionOf(t * loops);
    // The small allowance keeps a frame boundary reached exactly from showing the frame before.
    const auto index = static_cast<std::size_t>(inLoop * static_cast<float>(frameCount) + 1e-4f);
    return std::min(index, frameCount - 1);
}

void Animate::show(std::size_t index) {
    if (showing_ && shown_ == index) {
        return;
    }
    showing_ = true;
    shown_ = index;
    const auto& frames = animation_->getFrames();
    if (index < frames.size()) {
        sprite_->setDisplayFrame(frames[index].get());
    }
}

}  // namespace engine
