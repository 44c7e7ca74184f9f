/*
 * Wraps a callable as an action whose update invokes it, whatever the progress value.
 */
#include "engine/core/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float /*t*/) {
    // Calling an empty std::function throws std::bad_function_call, so an action created without a
    // function does nothing.
    if (function_) {
        function_();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::update(float /*t*/) {
    if (function_) {
        function_(target_);
    }
}

}  // namespace engine
