/*
 * Checks UTF-8 decoding and encoding against hand-written pairs, above all that malformed input
 * yields one U+FFFD for each bad byte.
 */
#include <gtest/gtest.h>

#include "engine/platform/Utf8.h"

namespace engine {
namespace {

TEST(PlatformUtf8, DecodesValidTextAndReplacesEachBadByte) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The last case passes its length, since the bare literal would end at its zero byte.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", U"\u00E9\u65E5\U0001F600"},
        {"a\x80z", U"a\uFFFDz"},                            // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate half
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE6\x97", U"\uFFFD\uFFFD"},                      // cut short at the end
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
    }
    const std::u32string round = U"Level \u65E5\u672C \U0001F600";
    EXPECT_EQ(decodeUtf8(encodeUtf8(round)), round);
    // A lone surrogate has no UTF-8 form, so it is encoded as U+FFFD, bytes EF BF BD.
    EXPECT_EQ(encodeUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
