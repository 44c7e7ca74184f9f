#pragma once

#include "engine/core/Action.h"

namespace engine {

// The base of every action that takes time, and of the game's own: a subclass records its start
// values in startWithTarget and shows progress t in update(t).
//
// The clock starts in the first frame that steps the action: that step shows t = 0, and the
// action is done once duration seconds of later frames have passed, with a last update(1)
// exactly. A zero-length action shows t = 1 in its first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Seconds since the first step.
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    ActionInterval() = default;
    // For create() factories of subclasses; a negative duration counts as 0.
    bool initWithDuration(float duration);
    // For composites, whose length is the exact sum or product of their parts.
    void setDurationSeconds(double seconds);

private:
    // Summed in double so that n frames of 1/n s reach a one-second duration in n steps.
    double elapsed_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
