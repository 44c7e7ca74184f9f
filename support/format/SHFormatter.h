#pragma once

#include <string>

namespace SHSupports {

// Shortens numbers for display: "1,234", "123.4K", "1.2M". Digits are decimal text without a
// sign unless stated. Decimals are truncated, never rounded.
class SHFormatter {
public:
    // A "," every group digits from the right; 1234567 with group 3 gives 1,234,567.
    static std::string formatUnsignedDigitalsWithComma(const std::string& digits, int group);

    // Thousands (type 3, "K") or millions (type 6, "M") with up to decimals digits after the
    // point; a fraction of zeros is dropped. Numbers of at most type digits stay whole. Other
    // types shorten the same way but carry no unit.
    static std::string formatUnsignedDigitalsWithUnit(const std::string& digits, int type,
                                                      int decimals, bool withUnit);

    // The comma form, else the thousands form, else the millions form, whichever first fits in
    // maxLength characters; the digits unchanged when none does.
    static std::string formatUnsignedDigitalsWithMaxLength(const std::string& digits, int maxLength,
                                                           int decimals);

    // As above for text with an optional leading "-" or "+", which counts towards maxLength.
    // A maxLength of 0 leaves the text unchanged.
    static std::string formatDigitalsWithMaxLength(const std::string& text, int maxLength,
                                                   int decimals);
};

}  // namespace SHSupports
