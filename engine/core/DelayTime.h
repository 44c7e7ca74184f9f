#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

// Waits; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float /*t*/) override {}

private:
    DelayTime() = default;
};

}  // namespace engine
