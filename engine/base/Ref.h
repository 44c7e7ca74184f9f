#pragma once

#include <atomic>

namespace engine {

// Base of every shared engine object. The count is atomic because objects handed to worker
// threads (HTTP requests) are released there; autorelease() itself is main-thread only.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; the last release deletes the object.
    void release();
    // Hands one owner to the current autorelease pool, which releases it when drained.
    Ref* autorelease();

    int getReferenceCount() const { return refCount_.load(std::memory_order_relaxed); }

private:
    std::atomic<int> refCount_{1};
};

// Creates an object with new, runs its init(args...) and returns it autoreleased, or deletes it
// and returns null when init fails: the shape of every create() factory.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
