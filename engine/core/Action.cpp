/*
 * Sets and clears the unretained target pointer; starting makes a finished action runnable again.
 */
#include "engine/core/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace engine
