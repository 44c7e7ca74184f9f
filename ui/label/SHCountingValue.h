#pragma once

#include <cstdint>
#include <string>

namespace SHUI {

// The numbers a counting label rolls through.
class SHCountingValue {
public:
    // The text's leading decimal number as atoll reads it; 0 when there is none.
    static std::int64_t parse(const std::string& text);
    // The value shown at progress t: the difference goes through single precision, and the part
    // covered so far is cut towards zero, so a count never overshoots its target.
    static std::int64_t at(std::int64_t from, std::int64_t to, float t);
    static std::string text(std::int64_t value);
};

}  // namespace SHUI
