/*
 * Picks a two-letter lower-case language code from an override or, failing that, from the locale
 * environment. Both sources go through codeFromLocale, so an override may be written as a full
 * locale too.
 */
#include "support/locale/SHDeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string& overrideCode() {
    static std::string code;
    return code;
}

// The cast matters: std::isalpha is undefined for a negative char, which a byte above 127 can be.
bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string SHDeviceLanguage::getLanguageCode() {
    if (!overrideCode().empty()) {
        return codeFromLocale(overrideCode());
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over, while one holding "C" ends the search
        // with "en".
        if (const char* locale = std::getenv(name); locale && *locale) {
            return codeFromLocale(locale);
        }
    }
    return "en";
}

void SHDeviceLanguage::setOverride(std::string code) {
    overrideCode() = std::move(code);
}

std::string SHDeviceLanguage::codeFromLocale(std::string_view locale) {
    // A third letter rules the text out, so "jav" gives "en", while the underscore in "ja_JP" lets
    // "ja" through.
    if (locale.size() < 2 || !isLetter(locale[0]) || !isLetter(locale[1]) ||
        (locale.size() > 2 && isLetter(locale[2])) || locale == "POSIX") {
        return "en";
    }
    std::string code(locale.substr(0, 2));
    for (char& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}
