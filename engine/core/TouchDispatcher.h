#pragma once

#include <vector>

#include "engine/core/Touch.h"

namespace engine {

// Routes touches to handlers. Targeted handlers are asked in order of priority (lower first),
// equal priorities latest-registered first; a handler that claims a touch in onTouchBegan gets
// its moves and end, and if it swallows, no later handler and no standard handler sees the
// touch. Standard handlers get the remaining touches of each phase, ordered the same way.
// Handlers may be added or removed from inside a callback: changes made during a dispatch take
// effect when it ends (a removed handler is not called again).
class TouchDispatcher {
public:
    // Handlers are not retained; whoever registers removes itself before it dies.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool hasDelegate(const void* delegate) const;
    // Changes a registered handler's priority, keeping its place among equals as if re-added.
    void setPriority(const void* delegate, int priority);

    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    struct Handler;
    std::vector<Handler*> targeted_;
    std::vector<Handler*> standard_;
    bool dispatchEvents_ = true;
    bool dispatching_ = false;
    struct Pending;
    std::vector<Pending*> pending_;

public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
};

}  // namespace engine
