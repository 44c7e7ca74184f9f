/*
 * Converts a float to the double nearest its shortest round-trip decimal, by printing and
 * reparsing it.
 */
#include "engine/core/Seconds.h"

#include <charconv>

namespace engine {

double intendedSeconds(float seconds) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double value = seconds;
    std::from_chars(text, written.ptr, value);
    return value;
}

}  // namespace engine
