/*
 * Turns label text into numbers and back, and works out the number to show part of the way through
 * a count.
 */
#include "ui/label/SHCountingValue.h"

#include <cstdlib>

namespace SHUI {

std::int64_t SHCountingValue::parse(const std::string& text) {
    // strtoll saturates where atoll's result would be undefined.
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::int64_t SHCountingValue::at(std::int64_t from, std::int64_t to, float t) {
    // From 10 down to 0 at t = 0.25 this is -2.5, cut to -2, so 8 is returned.
    const float covered = static_cast<float>(to - from) * t;
    return from + static_cast<std::int64_t>(covered);
}

std::string SHCountingValue::text(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace SHUI
