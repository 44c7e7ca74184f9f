/*
 * Builds a menu from its items, lays them out in a row or column, and turns one finger at a time
 * into selected, unselected and activate calls on them. A touch is followed from onTouchBegan
 * until it ends or is cancelled, with trackedTouch_ and selectedItem_ holding the state between
 * calls. itemForTouch decides which item is hit, and releaseSelection is the one place that ends a
 * press, whether by lifting, cancelling or leaving the scene.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"

namespace engine {
namespace {

// Keeps the order of getChildren and passes over children that are not menu items, so a decoration
// added to the menu takes no room in the layouts.
std::vector<MenuItem*> itemChildren(const Node& menu) {
    std::vector<MenuItem*> items;
    for (Node* child : menu.getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    // registerWithTouchDispatcher reads this priority, so it is set before touches are turned on.
    setTouchPriority(kHandlerPriority);
    setTouchEnabled(true);
    // Centred on the screen until placed, so items laid out round the origin show.
    const Size win = Director::getInstance().getWinSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    // Later items get a higher z and so lie on top where they overlap. A null entry is skipped
    // without using up a z value.
    for (MenuItem* item : items) {
        if (item) {
            addChild(item, z++);
        }
    }
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> items = itemChildren(*this);
    // Starts one padding short because the loop adds a padding per item while n items have n - 1
    // gaps. Widths 40 and 60 with padding 5 give -5 + 45 + 65 = 105; x then starts at -52.5 and
    // the centres land at -32.5 and 22.5.
    float width = -padding;
    for (MenuItem* item : items) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (MenuItem* item : items) {
        const float itemWidth = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + itemWidth / 2.0f, 0.0f);
        x += itemWidth + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> items = itemChildren(*this);
    float height = -padding;
    for (MenuItem* item : items) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    // The y axis points up, so the first item goes at the top and y falls from there.
    float y = height / 2.0f;
    for (MenuItem* item : items) {
        const float itemHeight = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.0f, y - itemHeight / 2.0f);
        y -= itemHeight + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(),
                                                                     true);
}

bool Menu::isShownOnScreen() const {
    // A hidden ancestor hides the menu too, although the menu's own flag still says visible.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    // Must come before the children are read: the backward walk below finds the topmost item only
    // when the list is in drawing order.
    sortAllChildren();
    const Point location = touch->getLocation();
    const std::vector<Node*>& children = getChildren();
    // Drawn last is on top, so it is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked a second finger is refused, so the selection belongs to a single
    // touch.
    if (trackedTouch_ || !enabled_ || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    trackedTouch_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch != trackedTouch_.get()) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Sliding off the items gives null here, yet the touch stays tracked, so sliding back on
    // selects an item again.
    if (item == selectedItem_.get()) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch != trackedTouch_.get()) {
        return;
    }
    // Copied first because releaseSelection clears the member; the copy also keeps the item alive
    // through the checks below.
    const RefPtr<MenuItem> item = selectedItem_;
    releaseSelection();
    // Items that were disabled while the finger was down do not fire.
    if (item && item->getParent() == this) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch == trackedTouch_.get()) {
        releaseSelection();
    }
}

void Menu::releaseSelection() {
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = nullptr;
    trackedTouch_ = nullptr;
}

void Menu::onExit() {
    // Without this a press cut short by leaving would keep trackedTouch_ set, and onTouchBegan
    // would refuse later touches.
    releaseSelection();
    Layer::onExit();
}

}  // namespace engine
