#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace SHSupports {

// MD5 (RFC 1321). Keys of the file cache and the settings-store digest are its hex form.
class SHMd5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    // Every byte of bytes, zero bytes included.
    static Digest digestOfBytes(std::string_view bytes);
    // The text up to its first zero byte, as 32 lowercase hexadecimal digits.
    static std::string digestOfString(std::string_view text);
    static std::string toHex(const Digest& digest);
};

}  // namespace SHSupports
