/*
 * Turns frame times into progress from 0 to 1 for timed actions, restarting the clock with each
 * startWithTarget.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDurationSeconds(duration > 0.0f ? intendedSeconds(duration) : 0.0);
    return true;
}

void ActionInterval::setDurationSeconds(double seconds) {
    duration_ = std::max(seconds, 0.0);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
}

void ActionInterval::step(float dt) {
    if (!started_) {
        started_ = true;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration ends here in its first step, so the division below never sees it. With 2
    // seconds, 0.5 elapsed gives t = 0.25.
    if (elapsed_ + kTimeTolerance >= duration_) {
        setDone();
        update(1.0f);
        return;
    }
    update(std::min(static_cast<float>(elapsed_ / duration_), 1.0f));
}

}  // namespace engine
