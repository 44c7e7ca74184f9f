/*
 * Keeps an item's callback and its enabled and pressed flags, and tests whether a world point hits
 * it.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    // Menu's layouts place items by their centre, which relies on this anchor.
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // The callback may drop the last other owner of the item (rebuilding a menu).
        const RefPtr<MenuItem> keep(this);
        // Runs a copy, so a callback that calls setCallback does not destroy the function being
        // executed.
        const Callback callback = callback_;
        callback(this);
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const {
    // Testing in the item's own space lets its scale and rotation count.
    const Point local = convertToNodeSpace(worldPoint);
    return Rect(Point(), getContentSize()).containsPoint(local);
}

}  // namespace engine
