#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees, clockwise for positive angles.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

// Turns the target to an angle the short way round; ends on the angle exactly.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;
    float end_ = 0.0f;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

}  // namespace engine
