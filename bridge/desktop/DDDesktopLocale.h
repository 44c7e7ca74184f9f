#pragma once

#include <string>
#include <string_view>

// The language and country of the desktop's locale, the way the system's own programs choose
// theirs: LC_ALL, then LC_MESSAGES, then LANG.
class DDDesktopLocale {
public:
    // The first of the variables that is set and not empty; "" when none is.
    static std::string localeName();

    // "ja_JP.UTF-8" gives "ja"; the neutral locales "C" and "POSIX", and anything that does not
    // start with two letters, give "en".
    static std::string languageOf(std::string_view locale);
    // "ja_JP.UTF-8" gives "JP"; a locale without a two-letter territory gives "".
    static std::string countryOf(std::string_view locale);
};
