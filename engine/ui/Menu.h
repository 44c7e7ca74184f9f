#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Holds menu items and presses them. It takes touches one at a time at priority −128 and
// claims only a touch that begins on one of its visible, enabled items, so every other touch
// goes on to the handlers below. The item under the finger shows its selected look; releasing
// over an item activates it, releasing elsewhere or a cancel activates nothing.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lines the items up centred on the menu's origin, in their order of addition.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
    void alignItemsVerticallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

private:
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch);
    bool isShownOnScreen() const;
    void releaseSelection();

    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;
    RefPtr<Touch> trackedTouch_;
};

}  // namespace engine
