#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a byte that starts no valid sequence (stray, overlong, surrogate,
// beyond U+10FFFF, cut short) becomes U+FFFD and decoding goes on after it.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine
