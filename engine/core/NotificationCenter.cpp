/*
 * Delivers named events synchronously, walking one shared list of observers in the order they
 * registered. Removal works in two steps: an entry is flagged, then collectRemoved erases it, at
 * once outside a post or when the outermost post unwinds. Registration, lookup and delivery
 * therefore all treat a flagged entry as absent.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler,
                                     Ref* sender) {
    // An empty std::function would throw when called, so it is never stored. The sender takes no
    // part in the duplicate check: the same pair with another sender is ignored too.
    if (!handler || hasObserver(target, name)) {
        return;
    }
    observers_.push_back(
        std::make_unique<Observer>(Observer{target, name, std::move(handler), sender, false}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& observer : observers_) {
        if (!observer->removed && observer->target == target && observer->name == name) {
            observer->removed = true;
        }
    }
    collectRemoved();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    for (auto& observer : observers_) {
        if (!observer->removed && observer->target == target) {
            observer->removed = true;
            ++removed;
        }
    }
    collectRemoved();
    return removed;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return !observer->removed && observer->target == target && observer->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers are only flagged while a post runs and erased when the outermost post ends, so
    // the handler being called stays alive and the indices below stay valid. Those added during
    // the post sit past the count taken here.
    ++postDepth_;
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference stays good while the handler runs: a handler that adds observers may
        // reallocate the vector, but that moves only the owning pointers, not the Observer.
        Observer& observer = *observers_[i];
        if (observer.removed || observer.name != name) {
            continue;
        }
        if (observer.sender && observer.sender != object) {
            continue;
        }
        observer.handler(object);
    }
    --postDepth_;
    collectRemoved();
}

void NotificationCenter::collectRemoved() {
    if (postDepth_ == 0) {
        std::erase_if(observers_, [](const auto& observer) { return observer->removed; });
    }
}

}  // namespace engine
