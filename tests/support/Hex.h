/*
 * Converts between bytes and hexadecimal text, so that tests can write binary vectors readably.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace SHSupports::testing {

inline std::string fromHex(std::string_view hex) {
    // Setting bit 0x20 lowers a letter, so "B" and "b" both give 11. Input is not checked for
    // other characters.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    // An odd last digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return bytes;
}

inline std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        hex.push_back(kDigits[static_cast<std::uint8_t>(c) >> 4]);
        hex.push_back(kDigits[static_cast<std::uint8_t>(c) & 0x0f]);
    }
    return hex;
}

}  // namespace SHSupports::testing
