#include "engine/core/Sequence.h"

#include "engine/core/Seconds.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            continue;
        }
        total += action->getDurationSeconds();
        sequence->actions_.emplace_back(action);
        sequence->ends_.push_back(total);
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
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = t >= 1.0f ? duration_ : t * duration_;
    Node* const target = target_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target);
        }
        const double length = action->getDurationSeconds();
        const double end = ends_[current_];
        if (t < 1.0f && now + kCompositeTimeTolerance < end) {
            action->update(static_cast<float>((now - (end - length)) / length));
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
