#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {

class Action;

// The actions of one target in the order they were run. Most targets run one or two actions at
// a time; those live inside the list itself, so stepping them reads no further allocation, and
// every slot is reached through one pointer either way.
// Slots may hold null (an action removed while the manager steps) until eraseNulls().
class ActionList {
public:
    ActionList() = default;
    // The slots may point into the list itself.
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Action*& operator[](std::size_t index) { return slots_[index]; }
    Action* operator[](std::size_t index) const { return slots_[index]; }
    void push_back(Action* action) {
        if (size_ == capacity_) {
            grow();
        }
        slots_[size_++] = action;
    }
    // The index of the action, or size() when it is not in the list.
    std::size_t indexOf(const Action* action) const {
        std::size_t index = 0;
        while (index < size_ && slots_[index] != action) {
            ++index;
        }
        return index;
    }
    void eraseNulls() {
        size_ = static_cast<std::size_t>(std::remove(slots_, slots_ + size_, nullptr) - slots_);
    }

private:
    static constexpr std::size_t kInline = 2;

    void grow() {
        capacity_ *= 2;
        auto bigger = std::make_unique<Action*[]>(capacity_);
        std::copy(slots_, slots_ + size_, bigger.get());
        overflow_ = std::move(bigger);
        slots_ = overflow_.get();
    }

    Action** slots_ = inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInline;
    Action* inline_[kInline] = {};
    std::unique_ptr<Action*[]> overflow_;
};

}  // namespace engine
