/*
 * Checks how strings of digits are shortened for display: grouped with commas, cut to thousands or
 * millions with a unit, or fitted to a maximum length. The last builds on the first two forms,
 * taking the first that fits and otherwise returning the text unchanged. Input and output are both
 * text.
 */
#include <gtest/gtest.h>

#include "support/format/SHFormatter.h"

namespace SHSupports {
namespace {

TEST(SHFormatter, CommaFormGroupsFromTheRight) {
    struct Case {
        const char* digits;
        int group;
        const char* expected;
    };
    // Groups are counted from the right, so "1234567" in sixes gives "1,234567", and no comma is
    // put before a full leading group. A group size of zero or less leaves the digits as they are.
    const Case cases[] = {
        {"1234567", 3, "1,234,567"},
        {"123456", 3, "123,456"},
        {"123", 3, "123"},
        {"1234567", 6, "1,234567"},
        {"1000", 3, "1,000"},
        {"100", 3, "100"},
        {"1000000", 3, "1,000,000"},
        {"", 3, ""},
        {"12", 1, "1,2"},
        {"123", 0, "123"},
        {"123", -2, "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SHFormatter::formatUnsignedDigitalsWithComma(c.digits, c.group), c.expected)
            << c.digits << " / " << c.group;
    }
}

TEST(SHFormatter, UnitFormTruncatesAndDropsAllZeroFractions) {
    struct Case {
        const char* digits;
        int type;
        int decimals;
        bool withUnit;
        const char* expected;
    };
    // The type is the number of digits moved behind the point: "1234567" with 3 splits into 1234
    // and 567, and one decimal gives "1,234.5K". A fraction is dropped when its digits are all
    // zero before the cut, so 1050000 keeps "1.0M" while 1000000 becomes "1M". Decimals are not
    // filled beyond the digits available, and type 4 has no unit letter.
    const Case cases[] = {
        {"1234567", 3, 1, true, "1,234.5K"}, {"1234567", 6, 1, true, "1.2M"},
        {"1000000", 6, 1, true, "1M"},       {"1050000", 6, 1, true, "1.0M"},
        {"123456", 3, 1, true, "123.4K"},    {"12345", 3, 0, true, "12K"},
        {"123456", 3, 1, false, "123.4"},    {"999", 3, 1, true, "999K"},
        {"1999", 3, 2, true, "1.99K"},       {"1200", 3, 5, true, "1.200K"},
        {"1234", 4, 1, true, "1234"},        {"12345", 4, 1, true, "1.2"},
        {"123", 0, 1, true, "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            SHFormatter::formatUnsignedDigitalsWithUnit(c.digits, c.type, c.decimals, c.withUnit),
            c.expected)
            << c.digits << " / " << c.type << " / " << c.decimals;
    }
}

TEST(SHFormatter, MaximumLengthTakesTheFirstFormThatFits) {
    struct Case {
        const char* text;
        int maxLength;
        int decimals;
        const char* expected;
    };
    // The comma form is tried first, then K, then M. "1234567" at length 5 fails as "1,234,567"
    // and "1,234.5K" but fits as "1.2M". Bare digits are the fallback, not an early choice: "1234"
    // at length 4 becomes "1K".
    const Case cases[] = {
        {"1234", 5, 1, "1,234"},
        {"123456", 5, 1, "123456"},
        {"1234567", 5, 1, "1.2M"},
        {"123456789012", 5, 1, "123456789012"},
        {"123456", 6, 1, "123.4K"},
        {"12345", 4, 0, "12K"},
        {"1234", 4, 0, "1K"},
        {"-1234567", 6, 1, "-1.2M"},
        {"+1234", 6, 1, "+1,234"},
        {"-12", 5, 0, "-12"},
        {"1234567", 0, 1, "1234567"},
        {"-", 3, 1, "-"},
        {"", 3, 1, ""},
        {"12", -1, 0, "12"},
        {"15", 5, 0, "15"},
        {"123456", 7, 0, "123,456"},
        {"1234567", 7, 0, "1,234K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SHFormatter::formatDigitalsWithMaxLength(c.text, c.maxLength, c.decimals),
                  c.expected)
            << c.text << " / " << c.maxLength << " / " << c.decimals;
    }
}

}  // namespace
}  // namespace SHSupports
