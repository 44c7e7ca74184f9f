#pragma once

#include <string>
#include <string_view>

namespace SHSupports {

// Percent-encoding (RFC 3986) of form parameters through libcurl: letters, digits and "-._~"
// stay, every other byte becomes "%" and two uppercase hex digits.
class SHUrlEncoding {
public:
    static std::string encoding(std::string_view text);
    // Zero bytes decoded from "%00" stay in the result.
    static std::string decoding(std::string_view text);
};

}  // namespace SHSupports
