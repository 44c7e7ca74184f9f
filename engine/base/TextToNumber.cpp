#include "engine/base/TextToNumber.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace engine {

// The C functions need a terminated string; a view may not be one.
int textToInt(std::string_view text) {
    const long long value = textToLongLong(text);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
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

}  // namespace engine
