#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Action;

// The actions of one target in the order they were run. Most targets run one or two actions at
// a time; those live inside the list itself, so stepping them reads no further allocation.
// Slots may hold null (an action removed while the manager steps) until eraseNulls().
class ActionList {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Action*& operator[](std::size_t index) {
        return index < kInline ? inline_[index] : overflow_[index - kInline];
    }
    Action* operator[](std::size_t index) const {
        return index < kInline ? inline_[index] : overflow_[index - kInline];
    }
    void push_back(Action* action) {
        if (size_ < kInline) {
            inline_[size_] = action;
        } else {
            overflow_.push_back(action);
        }
        ++size_;
    }
    // The index of the action, or size() when it is not in the list.
    std::size_t indexOf(const Action* action) const {
        std::size_t index = 0;
        while (index < size_ && (*this)[index] != action) {
            ++index;
        }
        return index;
    }
    void eraseNulls() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (Action* action = (*this)[i]) {
                (*this)[kept++] = action;
            }
        }
        size_ = kept;
        overflow_.resize(kept > kInline ? kept - kInline : 0);
    }

private:
    static constexpr std::size_t kInline = 2;
    std::size_t size_ = 0;
    Action* inline_[kInline] = {};
    std::vector<Action*> overflow_;
};

}  // namespace engine
