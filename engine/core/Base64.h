#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 of RFC 4648, the one codec for property-list <data>, the preferences file, the
// images particle files embed and the support library: the standard alphabet (section 4,
// ending "+/") or the URL-safe one (section 5, ending "-_"), encoded with "=" padding.
class Base64 {
public:
    enum class Alphabet { Standard, UrlSafe };

    static std::string encode(std::string_view bytes, Alphabet alphabet = Alphabet::Standard);
    static std::string encode(const std::vector<std::uint8_t>& bytes);

    // Strict, for documents: white space anywhere is skipped; false for any other character
    // outside the alphabet or misplaced padding. Unpadded endings are accepted.
    static bool decode(std::string_view text, std::vector<std::uint8_t>& bytes);

    // Lenient: the whole bytes of the text up to its first "=" or first character outside the
    // alphabet.
    static std::string decodeLeadingRun(std::string_view text,
                                        Alphabet alphabet = Alphabet::Standard);
};

}  // namespace engine
