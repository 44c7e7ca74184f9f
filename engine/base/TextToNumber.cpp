/*
 * Parses leading numbers out of text and narrows wide numbers to int, with the integer path
 * running through long long so that one clamp settles the range.
 */
#include "engine/base/TextToNumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

// The C functions need a terminated string; a view may not be one.
int textToInt(std::string_view text) {
    // "3000000000" fits long long and then clamps to 2147483647.
    return clampToInt(textToLongLong(text));
}

long long textToLongLong(std::string_view text) {
    const std::string terminated(text);
    errno = 0;
    return std::strtoll(terminated.c_str(), nullptr, 10);
}

double textToDouble(std::string_view text) {
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

int clampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int truncateToInt(double value) {
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // Comparing as double first keeps the cast in range: 3e9 stops here, while -2.7 passes and
    // becomes -2.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace engine
