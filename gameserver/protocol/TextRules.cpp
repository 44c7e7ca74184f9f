/*
 * Decides whether text may be stored, with the cheap length check ahead of the scans. The UTF-8
 * check decodes each sequence to its code point, because overlong forms and surrogates show only
 * in the decoded value.
 */
#include "gameserver/protocol/TextRules.h"

#include <cstdint>

namespace gameserver {

bool TextRules::isStorable(std::string_view text, std::size_t maxBytes) {
    return text.size() <= maxBytes && text.find('\0') == std::string_view::npos && isUtf8(text);
}

bool TextRules::isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t codepoint;
        std::uint32_t smallest;
        // The lead byte gives the sequence length, its own payload bits and the smallest code
        // point that needs that length.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codepoint = byte & 0x1F;
            smallest = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codepoint = byte & 0x0F;
            smallest = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codepoint = byte & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the 0x80 that two bytes require, and is refused as overlong.
        if (codepoint < smallest || codepoint > 0x10FFFF ||
            (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace gameserver
