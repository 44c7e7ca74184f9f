#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

// Hides and shows the target a number of times over the duration, each blink hidden for its
// first half; the target's own visibility comes back at the end or when the action is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink() = default;
    unsigned blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
