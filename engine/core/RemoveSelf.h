#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

// Takes the target out of its parent, by default cleaning it up (which stops this action and
// every other one of the target).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    RemoveSelf() = default;
    bool cleanup_ = true;
};

}  // namespace engine
