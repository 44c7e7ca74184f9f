/*
 * Counts owners from the one a new object starts with; autorelease() passes on an existing owner
 * and adds none.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    // The acquire-release order makes other threads' earlier writes to the object visible before
    // the last owner deletes it.
    const int before = refCount_.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "released more often than retained");
    if (before == 1) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
