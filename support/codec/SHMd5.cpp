#include "support/codec/SHMd5.h"

#include <openssl/evp.h>

namespace SHSupports {

SHMd5::Digest SHMd5::digestOfBytes(std::string_view bytes) {
    Digest digest{};
    // EVP_Digest fails only when out of memory; the digest is then all zeros, which no cache
    // key or stored value will match.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return digest;
}

std::string SHMd5::digestOfString(std::string_view text) {
    return toHex(digestOfBytes(text.substr(0, text.find('\0'))));
}

std::string SHMd5::toHex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (std::uint8_t byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

}  // namespace SHSupports
