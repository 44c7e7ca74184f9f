#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace engine {

// Calls a function once, as a step of a sequence.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    CallFunc() = default;
    std::function<void()> function_;
};

// Calls a function with the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    CallFuncN() = default;
    std::function<void(Node*)> function_;
};

}  // namespace engine
