/*
 * Feeds one progress value to several actions at once. create() records each action's length and
 * takes the longest as the total; update() turns t into seconds and rescales them to the length of
 * each running part. The running flags are shared by the three run methods, so a part that has
 * finished is neither updated nor stopped again.
 */
#include "engine/core/Spawn.h"

#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->parts_.reserve(actions.size());
    double longest = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            const double length = action->getDurationSeconds();
            longest = std::max(longest, length);
            spawn->parts_.push_back({action, length, false});
        }
    }
    spawn->setDurationSeconds(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Raised before the action starts, so that a stop() from then on reaches it.
        parts_[i].running = true;
        parts_[i].action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& part : parts_) {
        if (part.running) {
            part.running = false;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = t >= 1.0f ? duration_ : t * duration_;
    Node* const target = target_;
    // The part is read again after each call: the action may have stopped this spawn.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!parts_[i].running) {
            continue;
        }
        FiniteTimeAction* action = parts_[i].action.get();
        // With parts of 1 s and 4 s and t = 0.5, now is 2: the short part gets 1 and ends, the
        // long one gets 0.5. A zero-length part fails this test, so it never reaches the division.
        if (t < 1.0f && now + kCompositeTimeTolerance < parts_[i].length) {
            action->update(static_cast<float>(now / parts_[i].length));
            continue;
        }
        action->update(1.0f);
        if (target_ != target || !parts_[i].running) {
            return;  // stopped from inside the action
        }
        parts_[i].running = false;
        action->stop();
    }
}

}  // namespace engine
