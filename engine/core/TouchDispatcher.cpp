/*
 * Offers each touch to the targeted handlers one by one, then hands the touches that none of them
 * swallowed to the standard handlers as one set. Both lists stay sorted by priority. While
 * callbacks run, additions, removals and priority changes wait in a queue, and removed handlers
 * are only flagged; when the outermost dispatch ends, the queue is replayed in order. The touches
 * a targeted handler has claimed link the start of a gesture to its later phases.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {

TouchDispatcher::~TouchDispatcher() = default;

// Claims are compared by object, not by id, so the same Touch must be passed in for the whole
// gesture.
bool TouchDispatcher::Handler::hasClaimed(const Touch* touch) const {
    return std::any_of(claimed.begin(), claimed.end(),
                       [touch](const RefPtr<Touch>& held) { return held.get() == touch; });
}

void TouchDispatcher::Handler::dropClaim(const Touch* touch) {
    std::erase_if(claimed, [touch](const RefPtr<Touch>& held) { return held.get() == touch; });
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    // The first value is the start of the complete object, the second the address of the interface
    // passed in; under multiple inheritance the two can differ. The delegate is not owned, so it
    // must be removed before it is destroyed.
    add(Handler{dynamic_cast<const void*>(delegate),
                delegate,
                delegate,
                nullptr,
                priority,
                swallowsTouches,
                0,
                false,
                {}});
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) {
        return;
    }
    add(Handler{dynamic_cast<const void*>(delegate),
                delegate,
                nullptr,
                delegate,
                priority,
                false,
                0,
                false,
                {}});
}

void TouchDispatcher::add(Handler handler) {
    // The check for duplicates waits for the replay too. A delegate removed and added again within
    // one callback is thus erased first and then inserted afresh, instead of being turned away as
    // already present.
    if (dispatchDepth_ > 0) {
        pending_.push_back(Pending{Pending::Kind::Add, std::move(handler), nullptr, 0});
        return;
    }
    // A second registration of a live handler would deliver every touch to it twice.
    if (isRegistered(handler.face)) {
        // The first registration keeps its priority; setPriority is the way to change it.
        return;
    }
    insert(handler.targeted ? targeted_ : standard_, std::move(handler));
}

void TouchDispatcher::insert(std::vector<Handler>& list, Handler handler) {
    handler.registration = ++registrations_;
    // Lower priority first; among equals the newest registration goes in front of the others.
    auto position = std::find_if(list.begin(), list.end(), [&handler](const Handler& other) {
        // With priorities -1, 0, 0, 5, a new handler of priority 0 stops at the first 0 and lands
        // at index 1. A plain > would put it behind both equals.
        return other.priority >= handler.priority;
    });
    list.insert(position, std::move(handler));
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    if (!delegate) {
        return;
    }
    if (dispatchDepth_ > 0) {
        // Flagged at once so that the dispatch under way skips it from here on.
        for (auto* list : {&targeted_, &standard_}) {
            for (Handler& handler : *list) {
                if (handler.matches(delegate)) {
                    handler.removed = true;
                }
            }
        }
        // The queued entry erases the flagged handler later, and also undoes an addition of the
        // same delegate queued earlier in this dispatch.
        pending_.push_back(Pending{Pending::Kind::Remove, {}, delegate, 0});
        return;
    }
    remove(delegate);
}

void TouchDispatcher::remove(const void* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        std::erase_if(*list,
                      [delegate](const Handler& handler) { return handler.matches(delegate); });
    }
}

void TouchDispatcher::removeAllDelegates() {
    // Handlers added later in the same dispatch are queued behind this removal and so survive it.
    if (dispatchDepth_ > 0) {
        for (auto* list : {&targeted_, &standard_}) {
            for (Handler& handler : *list) {
                handler.removed = true;
            }
        }
        pending_.push_back(Pending{Pending::Kind::RemoveAll, {}, nullptr, 0});
        return;
    }
    targeted_.clear();
    standard_.clear();
}

// Looks at the lists alone: queued additions do not count, and flagged handlers count as gone.
bool TouchDispatcher::isRegistered(const void* delegate) const {
    for (const auto* list : {&targeted_, &standard_}) {
        for (const Handler& handler : *list) {
            if (!handler.removed && handler.matches(delegate)) {
                return true;
            }
        }
    }
    return false;
}

bool TouchDispatcher::hasDelegate(const void* delegate) const {
    if (!delegate) {
        return false;
    }
    // Answers for the state the pending changes will leave, so that a callback that removes or
    // adds a handler sees its own change. Either address of a handler names it.
    const Handler* identity = nullptr;
    // Finds the handler behind the queried address, so that a removal queued under its other
    // address is recognised as well. Flagged handlers are included, since they still know both
    // addresses.
    for (const auto* list : {&targeted_, &standard_}) {
        for (const Handler& handler : *list) {
            if (handler.matches(delegate)) {
                identity = &handler;
            }
        }
    }
    // A handler added during this dispatch is so far found only in the queue.
    for (const Pending& change : pending_) {
        if (change.kind == Pending::Kind::Add && change.handler.matches(delegate)) {
            identity = &change.handler;
        }
    }
    auto sameHandler = [&](const void* other) {
        return other == delegate || (identity && identity->matches(other));
    };
    // Replays the queue on a single flag without touching the lists. For a registered delegate
    // that was removed and then added again, the flagged entry gives false, the removal leaves it
    // false and the addition makes it true.
    bool registered = isRegistered(delegate);
    for (const Pending& change : pending_) {
        switch (change.kind) {
            case Pending::Kind::Add:
                registered = registered || change.handler.matches(delegate);
                break;
            case Pending::Kind::Remove:
                registered = registered && !sameHandler(change.delegate);
                break;
            case Pending::Kind::RemoveAll:
                registered = false;
                break;
            case Pending::Kind::SetPriority:
                break;
        }
    }
    return registered;
}

void TouchDispatcher::setPriority(const void* delegate, int priority) {
    if (!delegate) {
        return;
    }
    // The order of the dispatch under way stays as it is; the new priority counts once the queue
    // has been replayed.
    if (dispatchDepth_ > 0) {
        pending_.push_back(Pending{Pending::Kind::SetPriority, {}, delegate, priority});
        return;
    }
    changePriority(delegate, priority);
}

void TouchDispatcher::changePriority(const void* delegate, int priority) {
    for (auto* list : {&targeted_, &standard_}) {
        auto found = std::find_if(list->begin(), list->end(), [delegate](const Handler& handler) {
            return !handler.removed && handler.matches(delegate);
        });
        if (found == list->end()) {
            continue;
        }
        // Moved out before the erase destroys the entry. Its claims travel with it, so a gesture
        // under way continues after the change.
        Handler handler = std::move(*found);
        list->erase(found);
        handler.priority = priority;
        // Needs the new priority already set, since insert finds the place by it. The handler goes
        // in front of others with the same priority, as a new registration would.
        insert(*list, std::move(handler));
        return;
    }
}

void TouchDispatcher::applyPending() {
    // Runs with the depth back at zero, so add changes the lists directly instead of queueing
    // again. The order of the queue matters: a removal followed by an addition must leave the
    // handler registered.
    std::vector<Pending> changes = std::exchange(pending_, {});
    for (Pending& change : changes) {
        switch (change.kind) {
            case Pending::Kind::Add:
                add(std::move(change.handler));
                break;
            case Pending::Kind::Remove:
                remove(change.delegate);
                break;
            case Pending::Kind::RemoveAll:
                targeted_.clear();
                standard_.clear();
                break;
            case Pending::Kind::SetPriority:
                changePriority(change.delegate, change.priority);
                break;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Began);
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatch(touches, Phase::Cancelled);
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    if (!dispatchEvents_ || touches.empty()) {
        return;
    }
    // Nothing is inserted into or erased from the handler lists while the depth is above zero,
    // so indices stay valid across callbacks.
    ++dispatchDepth_;
    std::vector<Touch*> unswallowed;
    // A touch passes through the targeted handlers completely before the next one starts. Null
    // entries are dropped here, so no delegate receives them.
    for (Touch* touch : touches) {
        if (touch && !dispatchTargeted(touch, phase)) {
            unswallowed.push_back(touch);
        }
    }
    if (!unswallowed.empty()) {
        dispatchStandard(unswallowed, phase);
    }
    // A callback may itself dispatch touches, which raises the depth to 2. The queue then waits
    // for the outer call, whose loops still rely on their indices.
    if (--dispatchDepth_ == 0) {
        applyPending();
    }
}

// Returns true when a handler swallowed the touch. Say A, B and C have priorities 0, 1 and 2, A
// claims without swallowing and B claims and swallows: the start and all moves reach A and B, but
// neither C nor the standard handlers.
bool TouchDispatcher::dispatchTargeted(Touch* touch, Phase phase) {
    for (size_t i = 0; i < targeted_.size(); ++i) {
        if (targeted_[i].removed) {
            continue;
        }
        TargetedTouchDelegate* delegate = targeted_[i].targeted;
        if (phase == Phase::Began) {
            // A finger that comes down again starts a new gesture; an old claim is stale.
            targeted_[i].dropClaim(touch);
            const bool claimed = delegate->onTouchBegan(touch);
            Handler& handler = targeted_[i];
            if (!claimed) {
                continue;
            }
            // A handler removed during its own callback gets no claim, so later phases skip it.
            // Its answer still counts for this one: if it swallows, the touch goes no further.
            if (!handler.removed) {
                handler.claimed.emplace_back(touch);
            }
            if (handler.swallows) {
                return true;
            }
            continue;
        }
        // Later phases go only to handlers that claimed the touch at its start; a handler
        // registered in mid-gesture does not receive the rest of it.
        if (!targeted_[i].hasClaimed(touch)) {
            continue;
        }
        const bool swallows = targeted_[i].swallows;
        switch (phase) {
            case Phase::Moved:
                delegate->onTouchMoved(touch);
                break;
            case Phase::Ended:
                delegate->onTouchEnded(touch);
                // The claim ends with the gesture, after the callback, so the handler must claim
                // the finger anew when it next comes down.
                targeted_[i].dropClaim(touch);
                break;
            case Phase::Cancelled:
                delegate->onTouchCancelled(touch);
                targeted_[i].dropClaim(touch);
                break;
            case Phase::Began:
                break;
        }
        if (swallows) {
            return true;
        }
    }
    return false;
}

// Every handler gets the same set, and none can keep it from the next. No claims are kept here, so
// each phase is delivered without regard to who received the one before.
void TouchDispatcher::dispatchStandard(const std::vector<Touch*>& touches, Phase phase) {
    for (size_t i = 0; i < standard_.size(); ++i) {
        // Also skips a handler that an earlier callback of this same round has removed.
        if (standard_[i].removed) {
            continue;
        }
        StandardTouchDelegate* delegate = standard_[i].standard;
        switch (phase) {
            case Phase::Began:
                delegate->onTouchesBegan(touches);
                break;
            case Phase::Moved:
                delegate->onTouchesMoved(touches);
                break;
            case Phase::Ended:
                delegate->onTouchesEnded(touches);
                break;
            case Phase::Cancelled:
                delegate->onTouchesCancelled(touches);
                break;
        }
    }
}

}  // namespace engine
