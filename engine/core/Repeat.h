#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row, restarting it (and its start values) each time.
class Repeat : public ActionInterval {
public:
    // Null without an action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat() = default;
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
