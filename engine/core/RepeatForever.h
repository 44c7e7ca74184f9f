#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Action.h"

namespace engine {

// Runs an action over and over until stopped. Time left over when one round ends goes into the
// next, so the rounds keep their rhythm whatever the frame length.
class RepeatForever : public Action {
public:
    // Null without an action.
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float /*t*/) override {}

private:
    RepeatForever() = default;
    // Ends the rounds that are over and starts the next ones; step() handles a frame inside a
    // round.
    void finishRounds();
    RefPtr<FiniteTimeAction> inner_;
    double length_ = 0.0;
    double inverseLength_ = 0.0;
    double elapsed_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
