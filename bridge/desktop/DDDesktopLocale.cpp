/*
 * Derives a lowercase language code and an uppercase country code from a locale name, which
 * localeName takes from the environment. The two parts fall back differently: an unusable language
 * becomes "en", an unusable country an empty string.
 */
#include "bridge/desktop/DDDesktopLocale.h"

#include <cctype>
#include <cstdlib>

namespace {

bool isLetter(char c) {
    // isalpha is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Two letters and nothing more before the end or a separator.
bool startsWithTwoLetterCode(std::string_view text) {
    // "ja" and "ja_JP" pass; "C" is too short and "jpn" has a third letter.
    return text.size() >= 2 && isLetter(text[0]) && isLetter(text[1]) &&
           (text.size() == 2 || !isLetter(text[2]));
}

std::string withCase(std::string_view text, int (*convert)(int)) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    }
    return result;
}

}  // namespace

std::string DDDesktopLocale::localeName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(name); locale && *locale) {
            return locale;
        }
    }
    return {};
}

std::string DDDesktopLocale::languageOf(std::string_view locale) {
    if (!startsWithTwoLetterCode(locale) || locale == "POSIX") {
        return "en";
    }
    return withCase(locale.substr(0, 2), std::tolower);
}

std::string DDDesktopLocale::countryOf(std::string_view locale) {
    // The size test guards locale[2]: "ja" alone has no territory, and "sr@latin" has no
    // underscore after its code.
    if (!startsWithTwoLetterCode(locale) || locale.size() < 3 || locale[2] != '_') {
        return {};
    }
    const std::string_view territory = locale.substr(3);
    // For "ja_JP.UTF-8" the rest is "JP.UTF-8", which passes; the "419" of "es_419" does not.
    if (!startsWithTwoLetterCode(territory)) {
        return {};
    }
    return withCase(territory.substr(0, 2), std::toupper);
}
