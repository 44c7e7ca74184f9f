#include "support/codec/SHBase64.h"

#include <cstdint>

namespace SHSupports {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kWebSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string encode(std::string_view bytes, const char* alphabet) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group <<= 8;
            if (j < count) {
                group |= static_cast<std::uint8_t>(bytes[i + j]);
            }
        }
        for (std::size_t j = 0; j < 4; ++j) {
            text.push_back(j <= count ? alphabet[(group >> (18 - 6 * j)) & 0x3f] : '=');
        }
    }
    return text;
}

int valueOf(char c, const char* alphabet) {
    for (int i = 0; i < 64; ++i) {
        if (alphabet[i] == c) {
            return i;
        }
    }
    return -1;
}

std::string decode(std::string_view text, const char* alphabet) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const int value = valueOf(c, alphabet);
        if (value < 0) {
            break;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xff));
        }
    }
    return bytes;
}

}  // namespace

std::string SHBase64::base64Encode(std::string_view bytes) {
    return encode(bytes, kStandard);
}

std::string SHBase64::base64Decode(std::string_view text) {
    return decode(text, kStandard);
}

std::string SHBase64::base64EncodeWebSafe(std::string_view bytes) {
    return encode(bytes, kWebSafe);
}

std::string SHBase64::base64DecodeWebSafe(std::string_view text) {
    return decode(text, kWebSafe);
}

}  // namespace SHSupports
