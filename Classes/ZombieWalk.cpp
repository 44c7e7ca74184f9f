/*
 * Turns one progress value into a walker's picture and position. update converts it to seconds and
 * passes it to walkAndMove, which splits it between the animation rounds and the move; whichever
 * finishes first is switched off and holds its final state while the other runs on.
 * startWithTarget has to come before update, since it clears the two flags that let the next step
 * begin a walk.
 */
#include "Classes/ZombieWalk.h"

#include <algorithm>

#include "engine/core/Animate.h"
#include "engine/core/Seconds.h"
#include "engine/core/Sprite.h"

using engine::kCompositeTimeTolerance;

ZombieWalk* ZombieWalk::create(engine::Animation* animation, unsigned rounds, float walkTime,
                               const engine::Point& end, std::function<void()> walkEnded) {
    if (!animation) {
        return nullptr;
    }
    auto* walk = new ZombieWalk();
    walk->animation_ = animation;
    walk->rounds_ = rounds;
    walk->frameCount_ = animation->getFrames().size();
    walk->loops_ = static_cast<float>(animation->getLoops());
    walk->roundSeconds_ = std::max(animation->getTotalSeconds(), 0.0);
    walk->animationSeconds_ = std::max(walk->roundSeconds_ * rounds, 0.0);
    // A walk time of zero or less makes the move jump to the end point in the first step.
    walk->moveSeconds_ = walkTime > 0.0f ? engine::intendedSeconds(walkTime) : 0.0;
    const double longest = std::max(std::max(0.0, walk->animationSeconds_), walk->moveSeconds_);
    walk->setDurationSeconds(longest);
    // Zero stands in for the inverse of an empty walk, which finishes in its first step and never
    // uses it.
    walk->inverseDuration_ = longest > 0.0 ? 1.0 / longest : 0.0;
    walk->end_ = end;
    walk->walkEnded_ = std::move(walkEnded);
    walk->autorelease();
    return walk;
}

void ZombieWalk::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<engine::Sprite*>(target);
    walking_ = false;
    ended_ = false;
}

// The sequence: the walk starts in the first step and ends with the call.
void ZombieWalk::update(float t) {
    if (ended_) {
        return;
    }
    const double now = t >= 1.0f ? duration_ : t * duration_;
    if (!walking_) {
        walking_ = true;
        animating_ = true;
        completedRounds_ = 0;
        roundStarted_ = false;
        moving_ = true;
        // Read here rather than in startWithTarget, so the move starts from wherever the target
        // stands at its first step.
        start_ = target_->getPosition();
        delta_ = end_ - start_;
    }
    if (t < 1.0f && now + kCompositeTimeTolerance < duration_) {
        walkAndMove(static_cast<float>(now * inverseDuration_));
        return;
    }
    walkAndMove(1.0f);
    walking_ = false;
    // Set before the callback, so an update made from inside it returns at once and the end is
    // reported once per start.
    ended_ = true;
    if (walkEnded_) {
        walkEnded_();
    }
}

// The spawn of the animation's rounds and the move.
void ZombieWalk::walkAndMove(float t) {
    const double now = t >= 1.0f ? duration_ : t * duration_;
    if (animating_) {
        if (t < 1.0f && now + kCompositeTimeTolerance < animationSeconds_) {
            walkRounds(static_cast<float>(now / animationSeconds_));
        } else {
            walkRounds(1.0f);
            animating_ = false;
        }
    }
    if (moving_) {
        if (t < 1.0f && now + kCompositeTimeTolerance < moveSeconds_) {
            move(static_cast<float>(now / moveSeconds_));
        } else {
            move(1.0f);
            moving_ = false;
        }
    }
}

// The repeat: each round restarts the animation.
void ZombieWalk::walkRounds(float t) {
    const double length = roundSeconds_;
    const double now = t >= 1.0f ? animationSeconds_ : t * animationSeconds_;
    // One long step can finish several rounds. With 0.5 s rounds and now at 0.7 s, round one is
    // closed on its last frame, then round two shows progress (0.7 - 0.5) / 0.5 = 0.4.
    while (completedRounds_ < rounds_) {
        if (!roundStarted_) {
            roundStarted_ = true;
            // Forgets the last picture, so a new round sets its first frame even when the index is
            // unchanged.
            showing_ = false;
        }
        const double end = length * (completedRounds_ + 1);
        if (t < 1.0f && now + kCompositeTimeTolerance < end) {
            showFrame(static_cast<float>((now - (end - length)) / length));
            return;
        }
        showFrame(1.0f);
        roundStarted_ = false;
        ++completedRounds_;
    }
}

void ZombieWalk::showFrame(float t) {
    if (!sprite_ || frameCount_ == 0) {
        return;
    }
    const std::size_t index = engine::Animate::frameAt(t, frameCount_, loops_);
    if (showing_ && shown_ == index) {
        return;
    }
    showing_ = true;
    shown_ = index;
    sprite_->setDisplayFrame(animation_->getFrames()[index].get());
}

void ZombieWalk::move(float t) {
    // The last step uses the end point itself, so rounding in start plus delta cannot leave the
    // walker slightly off.
    target_->setPosition(t >= 1.0f ? end_ : start_ + delta_ * t);
}
