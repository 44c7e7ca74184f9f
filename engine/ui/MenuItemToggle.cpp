/*
 * Steps through a list of items, of which one at a time is a child of the toggle. items_ owns them
 * all, so an item outlives being taken off the screen, and shown_ merely points at the one on
 * display. setSelectedIndex does the swapping for creation, addSubItem and activate alike.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    return create(std::move(callback), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    if (!toggle->initWithItems(std::move(callback), items)) {
        delete toggle;
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        addSubItem(item);
    }
    // Tested after the loop so that a list holding nothing but nulls fails as well.
    if (items_.empty()) {
        return false;
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item) {
        items_.emplace_back(item);
        // The first item added is shown at once, giving the toggle a size to be hit on.
        if (!shown_) {
            setSelectedIndex(0);
        }
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    MenuItem* next = items_[index].get();
    // Stored before the early return, so the index is right even when the same item stands at two
    // places in the list.
    selectedIndex_ = index;
    if (next == shown_) {
        return;
    }
    if (shown_) {
        removeChild(shown_, false);
    }
    shown_ = next;
    const Size& size = next->getContentSize();
    setContentSize(size);
    next->setAnchorPoint({0.5f, 0.5f});
    // With a centred anchor, half the size makes the item fill the toggle's content rectangle
    // exactly.
    next->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(next);
}

void MenuItemToggle::activate() {
    if (isEnabled() && !items_.empty()) {
        // With two items, index 1 steps to (1 + 1) % 2 = 0. Menu ends the press before activating,
        // so the outgoing item has already lost its pressed look.
        setSelectedIndex((selectedIndex_ + 1) % items_.size());
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shown_) {
        shown_->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (shown_) {
        shown_->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are set as well, so the next one shown has the right look.
    for (const RefPtr<MenuItem>& item : items_) {
        item->setEnabled(enabled);
    }
}

}  // namespace engine
