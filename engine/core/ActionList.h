#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Action;

// The actions of one target in the order they were run. Most targets run one or two actions at
// a time; those live inside the list itself, so stepping them reads no further allocation, and
// every slot is reached through one pointer either way. Movable (the pointer follows the slots),
// so that the lists of all targets can sit side by side in one array.
// Slots may hold null (an action removed while the manager steps) until eraseNulls().
class ActionList {
public:
    ActionList() = default;
    ActionList(ActionList&& other) noexcept { takeFrom(other); }
    ActionList& operator=(ActionList&& other) noexcept {
        if (this != &other) {
            takeFrom(other);
        }
        return *this;
    }
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList() = default;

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
        size_ = static_cast<std::uint32_t>(std::remove(slots_, slots_ + size_, nullptr) - slots_);
    }

private:
    static constexpr std::uint32_t kInline = 2;

    void grow() {
        auto bigger = std::make_unique<Action*[]>(capacity_ * 2);
        std::copy(slots_, slots_ + size_, bigger.get());
        overflow_ = std::move(bigger);
        slots_ = overflow_.get();
        capacity_ *= 2;
    }

    void takeFrom(ActionList& other) {
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, kInline);
        std::copy(other.inline_, other.inline_ + kInline, inline_);
        overflow_ = std::move(other.overflow_);
        slots_ = overflow_ ? overflow_.get() : inline_;
        other.slots_ = other.inline_;
    }

    Action** slots_ = inline_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    Action* inline_[kInline] = {};
    std::unique_ptr<Action*[]> overflow_;
};

}  // namespace engine
