#pragma once

#include "engine/base/Point.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Moves the target by a vector in a number of parabolic hops of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    Point start_;
    Point delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

// Jumps to a position; lands on it exactly.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo() = default;
    Point end_;
};

}  // namespace engine
