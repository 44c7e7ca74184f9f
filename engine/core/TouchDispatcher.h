#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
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
    // A handler is known by the address of the whole object as well as by the address of its
    // delegate part, so that removeDelegate(this) works from a class with several bases.
    struct Handler {
        const void* object;
        const void* face;
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        int priority;
        bool swallows;
        unsigned long long registration;
        bool removed;
        std::vector<RefPtr<Touch>> claimed;
        bool matches(const void* delegate) const { return delegate == object || delegate == face; }
        bool hasClaimed(const Touch* touch) const;
        void dropClaim(const Touch* touch);
    };
    // Changes asked for during a dispatch, replayed in order when the outermost one ends.
    struct Pending {
        enum class Kind { Add, Remove, RemoveAll, SetPriority } kind;
        Handler handler;
        const void* delegate;
        int priority;
    };

    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    bool dispatchTargeted(Touch* touch, Phase phase);
    void dispatchStandard(const std::vector<Touch*>& touches, Phase phase);
    void add(Handler handler);
    void insert(std::vector<Handler>& list, Handler handler);
    void remove(const void* delegate);
    void changePriority(const void* delegate, int priority);
    void applyPending();
    bool isRegistered(const void* delegate) const;

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Pending> pending_;
    unsigned long long registrations_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;

public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
};

}  // namespace engine
