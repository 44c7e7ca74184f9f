#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Runs actions one after another; its length is the sum of theirs. Each action starts (and
// records its start values) when the one before it has ended, in the same frame; zero-length
// actions in a row all run in one frame. An action that stops the sequence or removes its
// target from inside its callback ends the sequence there.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence() = default;
    // Starts, finishes and moves on between steps; update() handles the frames within a step.
    void advance(float t, double now);

    struct Step {
        RefPtr<FiniteTimeAction> action;
        double length;
        // Multiplying is cheaper than dividing, once per step and frame.
        double inverseLength;
        // When the action ends, in seconds from the start of the sequence.
        double end;
    };
    // The started step, copied out of steps_ so that a frame inside it reads nothing more.
    FiniteTimeAction* currentAction_ = nullptr;
    double currentBegin_ = 0.0;
    double currentEnd_ = 0.0;
    double currentInverseLength_ = 0.0;
    bool currentStarted_ = false;
    std::size_t current_ = 0;
    std::vector<Step> steps_;
};

}  // namespace engine
