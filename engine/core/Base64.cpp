#include "engine/core/Base64.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

std::string Base64::encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

bool Base64::decode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint32_t group = 0;
    int count = 0;
    int padding = 0;
    bool finished = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        if (finished) {
            return false;
        }
        if (c == '=') {
            // Padding only completes a group that already has two or three characters.
            if (count + padding < 2) {
                return false;
            }
            ++padding;
            if (count + padding == 4) {
                group <<= 6 * padding;
                bytes.push_back(static_cast<std::uint8_t>(group >> 16));
                if (padding == 1) {
                    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
                }
                finished = true;
            }
            continue;
        }
        const int value = sextet(c);
        if (value < 0 || padding > 0) {
            return false;
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // Unpadded endings of two or three characters are accepted as many encoders write them.
    if ((padding > 0 && !finished) || count == 1) {
        return false;
    }
    if (finished) {
        return true;
    }
    if (count == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return true;
}

}  // namespace engine
