/*
 * Plays a list of actions on one shared timeline, on which each step knows its end time. update()
 * converts overall progress to seconds and feeds the running step directly, leaving starts, ends
 * and step changes to advance(). Both rely on the cached values of the current step, which are
 * valid only while currentStarted_ is set.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Seconds.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    // One allocation right after the object's own keeps a sequence in one stretch of memory.
    sequence->steps_.reserve(actions.size());
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            continue;
        }
        const double length = action->getDurationSeconds();
        total += length;
        // Lengths of 0.5, 0 and 0.25 give ends of 0.5, 0.5 and 0.75; the zero length gets an
        // inverse of 0 instead of a division by zero.
        sequence->steps_.push_back({action, length, length > 0.0 ? 1.0 / length : 0.0, total});
    }
    sequence->setDurationSeconds(total);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) {
        // Cleared before the call, so a nested stop() does not stop the same step twice.
        currentStarted_ = false;
        steps_[current_].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (t >= 1.0f) {
        advance(t, duration_);
        return;
    }
    const double now = t * duration_;
    if (currentStarted_ && now + kCompositeTimeTolerance < currentEnd_) {
        currentAction_->update(static_cast<float>((now - currentBegin_) * currentInverseLength_));
        return;
    }
    advance(t, now);
}

// With steps of 0.5 and 0.25 and now at 0.6, the first step gets its final update and is stopped,
// then the second starts and is updated to 0.1 / 0.25 = 0.4. At t of 1 or more every remaining
// step is finished, whatever rounding did to the times.
void Sequence::advance(float t, double now) {
    Node* const target = target_;
    while (current_ < steps_.size()) {
        const Step& step = steps_[current_];
        FiniteTimeAction* action = step.action.get();
        if (!currentStarted_) {
            currentStarted_ = true;
            currentAction_ = action;
            currentBegin_ = step.end - step.length;
            currentEnd_ = step.end;
            currentInverseLength_ = step.inverseLength;
            action->startWithTarget(target);
        }
        if (t < 1.0f && now + kCompositeTimeTolerance < step.end) {
            action->update(static_cast<float>((now - currentBegin_) * step.inverseLength));
            return;
        }
        action->update(1.0f);
        if (target_ != target || !currentStarted_) {
            return;  // stopped from inside the action
        }
        currentStarted_ = false;
        action->stop();
        ++current_;
    }
}

}  // namespace engine
