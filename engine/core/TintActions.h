#pragma once

#include "engine/base/Color.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Changes the target's colour to a value; ends on it exactly.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;
    Color3B start_;
    Color3B end_;
};

// Adds signed amounts to the target's colour channels over the duration, clamped to 0 … 255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy() = default;
    Color3B start_;
    short deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
};

}  // namespace engine
