#include "engine/core/Spawn.h"

#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->actions_.reserve(actions.size());
    double longest = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            longest = std::max(longest, action->getDurationSeconds());
            spawn->actions_.emplace_back(action);
        }
    }
    spawn->running_.assign(spawn->actions_.size(), false);
    spawn->setDurationSeconds(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i]) {
            running_[i] = false;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = t >= 1.0f ? duration_ : t * duration_;
    Node* const target = target_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_[i].get();
        const double length = action->getDurationSeconds();
        if (t < 1.0f && now + kCompositeTimeTolerance < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        action->update(1.0f);
        if (target_ != target || !running_[i]) {
            return;  // stopped from inside the action
        }
        running_[i] = false;
        action->stop();
    }
}

}  // namespace engine
