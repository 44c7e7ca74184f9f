#pragma once

#include <vector>

#include "engine/base/Point.h"

namespace combat {

// The path of one touch while the knife is in hand. Each move yields the points to test with the
// knife box, one point apart from the current location back toward the previous one. A touch
// cuts along at most 150 points of its path, and never further left than 0.6 W.
class KnifeSwipe {
public:
    static constexpr float kBudget = 150.0f;

    std::vector<engine::Point> Move(engine::Point current, engine::Point previous);
    // The finger lifted: the next touch starts a fresh budget.
    void End() { length_ = 0.0f; }

    float Length() const { return length_; }

private:
    float length_ = 0.0f;
};

}  // namespace combat
