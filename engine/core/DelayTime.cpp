/*
 * Builds autoreleased pauses: only their duration matters, since their update does nothing.
 */
#include "engine/core/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
