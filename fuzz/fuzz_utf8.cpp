// Texts reach the labels from translation files, player names and the network; any bytes must
// decode to valid code points, and text that decodes without a replacement must encode back to
// the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = engine::decodeUtf8(text);
    if (decoded.size() > text.size()) {
        std::abort();
    }
    bool replaced = false;
    for (char32_t c : decoded) {
        if (!isScalarValue(c)) {
            std::abort();
        }
        replaced = replaced || c == kReplacement;
    }
    const std::string encoded = engine::encodeUtf8(decoded);
    if (!replaced && encoded != text) {
        std::abort();
    }
    if (engine::decodeUtf8(encoded) != decoded) {
        std::abort();
    }
    return 0;
}
