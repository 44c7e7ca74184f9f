/*
 * Makes session ids and the digests under which they are stored, both as lowercase hexadecimal
 * text.
 */
#include "gameserver/service/SessionTokens.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <cstdint>

namespace gameserver {
namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, so the byte 0xA3 becomes "a3".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace

std::string SessionTokens::newSessionId() {
    std::array<unsigned char, 16> bytes{};
    // Both an error (-1) and a short read count as failure, so a partly filled array never becomes
    // an id.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        return {};
    }
    return hex(bytes.data(), bytes.size());
}

// The 32 bytes of SHA-256 give 64 characters; a failing digest gives an empty string.
std::string SessionTokens::digest(const std::string& sessionId) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(sessionId.data(), sessionId.size(), digest.data(), &size, EVP_sha256(),
                   nullptr) != 1) {
        return {};
    }
    return hex(digest.data(), size);
}

}  // namespace gameserver
