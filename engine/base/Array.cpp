/*
 * Keeps its objects in a vector of RefPtr, so storing an element retains it and erasing one
 * releases it. Null is never stored, which lets a null result mean only that the index was out of
 * range. Removal by object or from the end goes through removeObjectAtIndex.
 */
#include "engine/base/Array.h"

#include <utility>

namespace engine {

Array* Array::create() {
    auto* array = new Array();
    array->autorelease();
    return array;
}

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

Ref* Array::lastObject() const {
    return items_.empty() ? nullptr : items_.back().get();
}

// Compares addresses, not contents, and finds the first match in linear time.
std::size_t Array::indexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == object) {
            return i;
        }
    }
    return npos;
}

void Array::addObject(Ref* object) {
    if (object) {
        items_.emplace_back(object);
    }
}

void Array::insertObject(Ref* object, std::size_t index) {
    // An index equal to the count is allowed and appends.
    if (object && index <= items_.size()) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
    }
}

// Removes only the first occurrence; an object added twice stays in the list once.
void Array::removeObject(const Ref* object) {
    const std::size_t index = indexOfObject(object);
    if (index != npos) {
        removeObjectAtIndex(index);
    }
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index < items_.size()) {
        // Keep the object alive until it has left the list, in case its release reenters us.
        RefPtr<Ref> keep = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void Array::removeLastObject() {
    if (!items_.empty()) {
        removeObjectAtIndex(items_.size() - 1);
    }
}

void Array::exchangeObjectsAtIndex(std::size_t first, std::size_t second) {
    if (first < items_.size() && second < items_.size()) {
        std::swap(items_[first], items_[second]);
    }
}

}  // namespace engine
