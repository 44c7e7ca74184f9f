#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value; ends on it exactly.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
    bool fromCurrent_ = true;
};

// Fades the target in from fully transparent to opaque, whatever its opacity was: a node
// created opaque and then faded in shows the whole fade.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Fades the target out from opaque to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

}  // namespace engine
