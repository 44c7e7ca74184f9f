#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Process-wide named events on the main thread. An observer is a (target, name) pair with a
// handler; one registered with a sender hears only posts that carry that sender as object.
// Observers added during a post are not called by it; observers removed during a post are not
// called again, even later in the same post.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // A second registration of the same (target, name) is ignored. Targets are not retained.
    void addObserver(const void* target, const std::string& name, Handler handler,
                     Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer of the target; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        Ref* sender;
        bool removed;
    };
    std::vector<std::unique_ptr<Observer>> observers_;
    int postDepth_ = 0;
    void collectRemoved();
};

}  // namespace engine
