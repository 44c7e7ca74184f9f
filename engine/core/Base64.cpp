/*
 * Converts between bytes and Base64 text by regrouping bits, three bytes to four letters. Both
 * decoders share decodeRun, which stops at the first character it can't map; the strict one then
 * judges what is left over, while the lenient one ignores it. No state is kept between calls.
 */
#include "engine/core/Base64.h"

#include <algorithm>

namespace engine {
namespace {

const char* lettersOf(Base64::Alphabet alphabet) {
    return alphabet == Base64::Alphabet::Standard
               ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
               : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

// Gives the letter's value from 0 to 63, or -1 outside the alphabet. The two alphabets differ only
// in their last two letters, so just those are looked up.
int sextet(char c, Base64::Alphabet alphabet) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    const char* letters = lettersOf(alphabet);
    return c == letters[62] ? 62 : c == letters[63] ? 63 : -1;
}

// Decodes the leading run of alphabet characters into out; returns how many characters it
// took.
std::size_t decodeRun(std::string_view text, Base64::Alphabet alphabet, std::string& out) {
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t used = 0;
    for (; used < text.size(); ++used) {
        const int value = sextet(text[used], alphabet);
        if (value < 0) {
            break;
        }
        // Only the lowest bitCount bits are still pending; older ones shift out of the unsigned
        // value harmlessly. For "TW" the values 19 and 22 make 12 bits, 1238; shifting right by 4
        // gives 77, the byte 'M', and 4 bits wait for the next letter.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xff));
        }
    }
    return used;
}

}  // namespace

std::string Base64::encode(std::string_view bytes, Alphabet alphabet) {
    const char* letters = lettersOf(alphabet);
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const auto byte = [&](std::size_t k) {
            // Bytes past the end count as zero bits. The cast to an unsigned byte keeps values
            // from 0x80 up from being sign-extended over the rest of the group.
            return k < left ? std::uint32_t{static_cast<std::uint8_t>(bytes[i + k])} : 0u;
        };
        const std::uint32_t group = byte(0) << 16 | byte(1) << 8 | byte(2);
        text.push_back(letters[(group >> 18) & 63]);
        text.push_back(letters[(group >> 12) & 63]);
        // One remaining byte fills two letters and gets "=="; two fill three letters and get "=".
        text.push_back(left > 1 ? letters[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? letters[group & 63] : '=');
    }
    return text;
}

std::string Base64::encode(const std::vector<std::uint8_t>& bytes) {
    return encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Base64::decode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::string compact(text);
    compact.erase(
        std::remove_if(compact.begin(), compact.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }),
        compact.end());
    std::string decoded;
    const std::size_t used = decodeRun(compact, Alphabet::Standard, decoded);
    // Everything after the run must be exactly the padding, so text following an "=" is refused
    // too.
    const std::string_view padding = std::string_view(compact).substr(used);
    // A group of one character carries no byte; padding only completes a group of two or three.
    const std::size_t partial = used % 4;
    const bool ends =
        padding.empty() || (partial == 2 && padding == "==") || (partial == 3 && padding == "=");
    if (partial == 1 || !ends) {
        return false;
    }
    // The output was cleared on entry and is filled only here, so a failed decode leaves it empty.
    bytes.assign(decoded.begin(), decoded.end());
    return true;
}

std::string Base64::decodeLeadingRun(std::string_view text, Alphabet alphabet) {
    std::string bytes;
    // An upper bound for partial groups as well: 7 characters reserve 1 * 3 + 2 = 5 bytes, just
    // what their 42 bits hold.
    bytes.reserve(text.size() / 4 * 3 + 2);
    decodeRun(text, alphabet, bytes);
    return bytes;
}

}  // namespace engine
