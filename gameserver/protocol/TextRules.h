#pragma once

#include <cstddef>
#include <string_view>

namespace gameserver {

// What a text field must be to be stored: well-formed UTF-8 (no overlong forms, no surrogates),
// no zero bytes, and at most maxBytes bytes. Both databases then store and return it as sent.
class TextRules {
public:
    static bool isStorable(std::string_view text, std::size_t maxBytes);
    static bool isUtf8(std::string_view text);
};

}  // namespace gameserver
