#pragma once

#include "engine/base/Point.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// A cubic Bézier path: from the start through two control points to the end.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Follows a path whose points are offsets from the target's start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    BezierConfig config_;
    Point start_;
};

// Follows a path given in the parent's points from the target's start position; lands on the
// end exactly.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo() = default;
    BezierConfig absolute_;
};

}  // namespace engine
