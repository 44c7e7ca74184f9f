#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scales; ends on them exactly.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

// Multiplies the target's scales by the factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
    float factorX_ = 1.0f, factorY_ = 1.0f;
};

}  // namespace engine
