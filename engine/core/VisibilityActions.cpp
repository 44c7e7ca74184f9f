/*
 * Two actions that set the target's visibility on update, whatever the time passed in; create()
 * returns them autoreleased, so a caller keeping one must retain it.
 */
#include "engine/core/VisibilityActions.h"

#include "engine/core/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float /*t*/) {
    target_->setVisible(false);
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float /*t*/) {
    target_->setVisible(true);
}

}  // namespace engine
