#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace SHUI {

// Rolls a font label's number from one value to another; the label's value follows the number
// shown and reaches the target at the end.
class SHLabelTTFFromTo : public engine::ActionInterval {
public:
    static SHLabelTTFFromTo* create(float seconds, std::int64_t from, std::int64_t to);
    // The same count backwards.
    SHLabelTTFFromTo* reverse() const;
    SHLabelTTFFromTo* clone() const;

    void update(float t) override;

private:
    SHLabelTTFFromTo() = default;
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
};

}  // namespace SHUI
