#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// An owning pointer to a Ref: retains what it is given, releases what it lets go.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so that resetting to the object
    // already held never frees it.
    void reset(T* object = nullptr) {
        if (object) {
            object->retain();
        }
        releaseObject();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    void retainObject() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
