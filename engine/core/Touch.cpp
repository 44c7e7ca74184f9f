/*
 * Shifts a finger's positions along by one on each report; on the first, previous equals current,
 * so the movement since the last report is zero.
 */
#include "engine/core/Touch.h"

namespace engine {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(const Point& viewLocation, const Point& location) {
    if (!placed_) {
        placed_ = true;
        startLocation_ = previousLocation_ = location;
        previousViewLocation_ = viewLocation;
    } else {
        previousLocation_ = location_;
        previousViewLocation_ = viewLocation_;
    }
    location_ = location;
    viewLocation_ = viewLocation;
}

}  // namespace engine
