#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

// Something a Menu can press: a hit area (its content rectangle), an enabled state and a
// callback that receives the item. Pressing shows the selected look; releasing over the item
// activates it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback when the item is enabled.
    virtual void activate();
    // The pressed look on and off; the menu calls these as the finger comes and goes.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item is skipped by the menu and does not activate.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The hit area in the parent's (the menu's) points.
    Rect rect() const { return boundingBox(); }
    // Whether a point in world coordinates falls on the item.
    bool containsWorldPoint(const Point& worldPoint) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
