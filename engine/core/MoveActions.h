#pragma once

#include "engine/base/Point.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Moves the target by a vector over the duration.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    Point start_;
    Point delta_;
};

// Moves the target to a position over the duration; lands on it exactly.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;
    Point end_;
};

}  // namespace engine
