#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The standard alphabet with '=' padding, as property-list <data> carries it.
class Base64 {
public:
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    // White space anywhere is skipped; false for any other character outside the alphabet or
    // misplaced padding.
    static bool decode(std::string_view text, std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
