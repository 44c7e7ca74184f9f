/*
 * Tracks the nested pools on a stack, with a process-wide pool beneath them for when the stack is
 * empty. Construction pushes a pool, destruction drains it and takes it off, and add() records an
 * owner without retaining. An object added twice is therefore released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects may be autoreleased while static destructors run.
    static AutoreleasePool* processPool = new AutoreleasePool(Unstacked{});
    auto& stack = poolStack();
    return stack.empty() ? *processPool : *stack.back();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Taking the list out first keeps the loop valid when a destructor autoreleases another
    // object, since add() then grows a different vector.
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
