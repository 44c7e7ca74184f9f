#pragma once

#include <string_view>

namespace engine {

// Conversions with the C library's atoi / atoll / strtod behaviour: optional leading white space
// and sign, the longest leading number, 0 when there is none. Out-of-range integers clamp to
// the type's limits instead of wrapping.
int textToInt(std::string_view text);
long long textToLongLong(std::string_view text);
double textToDouble(std::string_view text);

// Numbers read from files narrowed to int the same way: clamped to the limits, reals truncated
// toward zero, NaN as 0. A plain cast of an out-of-range real is undefined behaviour.
int clampToInt(long long value);
int truncateToInt(double value);

}  // namespace engine
