#pragma once

#include <string>
#include <string_view>

namespace SHSupports {

// Base64 of RFC 4648: the standard alphabet (section 4) and the URL-safe one (section 5).
// Encoding pads with "="; decoding stops at the first "=" or the first character outside the
// alphabet and keeps every whole byte read up to there.
class SHBase64 {
public:
    static std::string base64Encode(std::string_view bytes);
    static std::string base64Decode(std::string_view text);
    static std::string base64EncodeWebSafe(std::string_view bytes);
    static std::string base64DecodeWebSafe(std::string_view text);
};

}  // namespace SHSupports
