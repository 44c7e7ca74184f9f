#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"

namespace engine {
class Sprite;
}

// A zombie's walk to the end of its walk: its walking animation played a number of rounds while
// it moves there, then the walk's end is called, in the step that finishes the longer of the two.
// Frame for frame it is Sequence{Spawn{Repeat{Animate, rounds}, MoveTo}, CallFunc}, with the same
// arithmetic, as one action: a field of thousands of walkers steps one object for each instead of
// six linked ones, which is what keeps a walker's cost flat as the crowd outgrows the caches.
class ZombieWalk : public engine::ActionInterval {
public:
    // Null without an animation.
    static ZombieWalk* create(engine::Animation* animation, unsigned rounds, float walkTime,
                              const engine::Point& end, std::function<void()> walkEnded);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    ZombieWalk() = default;
    // The parts the composite would step, each seeing its parent's progress as a float.
    void walkAndMove(float t);
    void walkRounds(float t);
    void showFrame(float t);
    void move(float t);

    // What a frame reads, first.
    bool walking_ = false;
    bool ended_ = false;
    bool animating_ = false;
    bool moving_ = false;
    bool roundStarted_ = false;
    bool showing_ = false;
    unsigned completedRounds_ = 0;
    unsigned rounds_ = 1;
    std::size_t shown_ = 0;
    std::size_t frameCount_ = 0;
    float loops_ = 1.0f;
    double roundSeconds_ = 0.0;
    double animationSeconds_ = 0.0;
    double moveSeconds_ = 0.0;
    double inverseDuration_ = 0.0;
    engine::Sprite* sprite_ = nullptr;
    engine::Point start_;
    engine::Point delta_;
    engine::Point end_;
    // Read when the frame to show changes and once at the end.
    engine::RefPtr<engine::Animation> animation_;
    std::function<void()> walkEnded_;
};
