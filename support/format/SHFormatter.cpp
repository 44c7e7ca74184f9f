/*
 * Works on the digits as text, so numbers of any length are handled without overflow. Comma
 * grouping is the base: the unit form groups by its own width and turns the last comma into the
 * decimal point. The length-limited functions try these forms in turn and keep the first that
 * fits.
 */
#include "support/format/SHFormatter.h"

namespace SHSupports {
namespace {

// The sign is tested before the cast, since a negative limit would become a huge size and let
// everything fit.
bool fits(const std::string& text, int maxLength) {
    return maxLength >= 0 && text.size() <= static_cast<std::size_t>(maxLength);
}

}  // namespace

std::string SHFormatter::formatUnsignedDigitalsWithComma(const std::string& digits, int group) {
    if (group <= 0) {
        return digits;
    }
    const std::size_t g = static_cast<std::size_t>(group);
    const std::size_t length = digits.size();
    if (length <= g) {
        return digits;
    }
    // The separators sit at length - g, length - 2g, ... of the plain digits, all above 0.
    std::string result;
    result.reserve(length + length / g);
    // The first group holds 1 to g digits, never 0, so no comma leads. With g = 3, seven digits
    // start with one and six start with three.
    const std::size_t head = length % g == 0 ? g : length % g;
    result.append(digits, 0, head);
    for (std::size_t at = head; at < length; at += g) {
        result.push_back(',');
        result.append(digits, at, g);
    }
    return result;
}

std::string SHFormatter::formatUnsignedDigitalsWithUnit(const std::string& digits, int type,
                                                        int decimals, bool withUnit) {
    if (type <= 0) {
        return digits;
    }
    std::string result = formatUnsignedDigitalsWithComma(digits, type);
    const std::size_t t = static_cast<std::size_t>(type);
    if (result.size() > t) {
        const std::size_t last = result.size() - 1;
        // The last comma has exactly t digits after it. 1234567 with type 3 becomes 1,234,567;
        // last is 8, point is 5, and the text turns into 1,234.567.
        const std::size_t point = last - t;
        result[point] = '.';
        std::size_t walk = last;
        // The walk only finds out whether the whole fraction is zeros. Zeros after a non-zero
        // digit are not trimmed: 1500 with two decimals gives 1.50.
        while (walk > point && result[walk] == '0') {
            --walk;
        }
        if (decimals <= 0 || walk == point) {
            result.resize(point);
        } else {
            // One decimal in 1,234.567 keeps 5 + 1 + 1 = 7 characters, 1,234.5. A fraction shorter
            // than decimals is not padded.
            const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
            if (kept < result.size()) {
                result.resize(kept);
            }
        }
    }
    if (withUnit) {
        if (type == 3) {
            result += 'K';
        } else if (type == 6) {
            result += 'M';
        }
    }
    return result;
}

std::string SHFormatter::formatUnsignedDigitalsWithMaxLength(const std::string& digits,
                                                             int maxLength, int decimals) {
    if (maxLength > 0 && digits.size() < static_cast<std::size_t>(maxLength)) {
        std::string comma = formatUnsignedDigitalsWithComma(digits, 3);
        if (fits(comma, maxLength)) {
            return comma;
        }
    }
    // With one decimal, 1234567 gives 1,234.5K for a limit of 8, but for 7 that is too long and
    // 1.2M is taken.
    for (int type : {3, 6}) {
        std::string shortened = formatUnsignedDigitalsWithUnit(digits, type, decimals, true);
        if (fits(shortened, maxLength)) {
            return shortened;
        }
    }
    return digits;
}

std::string SHFormatter::formatDigitalsWithMaxLength(const std::string& text, int maxLength,
                                                     int decimals) {
    if (maxLength == 0) {
        return text;
    }
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        // The sign uses one place of the limit: +1234 with limit 5 and one decimal leaves 4 for
        // the digits, giving +1.2K.
        return text[0] +
               formatUnsignedDigitalsWithMaxLength(text.substr(1), maxLength - 1, decimals);
    }
    return formatUnsignedDigitalsWithMaxLength(text, maxLength, decimals);
}

}  // namespace SHSupports
