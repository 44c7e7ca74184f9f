#pragma once

#include "engine/core/Action.h"

namespace engine {

// A zero-length action: its one step runs update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

}  // namespace engine
