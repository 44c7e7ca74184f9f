#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// An ordered list of retained objects. Indexes out of range give null or do nothing.
class Array : public Ref {
public:
    static Array* create();

    std::size_t count() const { return items_.size(); }
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    // The index of the object, or npos.
    std::size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    void removeObject(const Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects() { items_.clear(); }
    void exchangeObjectsAtIndex(std::size_t first, std::size_t second);

    // Iteration over a snapshot is the caller's choice; these walk the live list.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    Array() = default;
    std::vector<RefPtr<Ref>> items_;
};

}  // namespace engine
