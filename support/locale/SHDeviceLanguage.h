#pragma once

#include <string>
#include <string_view>

// The device's two-letter language code ("en", "ja", ...). A desktop takes it from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG), the way the system's own programs choose
// their language; the program may override it (its --lang option).
class SHDeviceLanguage {
public:
    static std::string getLanguageCode();
    // An empty code removes the override.
    static void setOverride(std::string code);

    // "ja_JP.UTF-8" gives "ja"; the neutral locales "C" and "POSIX", and anything that does not
    // start with two letters, give "en".
    static std::string codeFromLocale(std::string_view locale);
};
