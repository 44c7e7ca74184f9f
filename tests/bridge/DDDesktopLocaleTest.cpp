/*
 * Checks how a locale name is split into language and country, and which environment variable
 * supplies that name. The parsing cases pass their text directly, while the last test changes the
 * environment of the whole process and unsets the three variables at its end.
 */
#include "bridge/desktop/DDDesktopLocale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(DDDesktopLocale, TakesLanguageAndCountryFromALocaleName) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // A language that is not two letters falls back to "en" and takes its country with it, as
    // "fil_PH" shows. A bad country alone is dropped: "en_USA" gives "en" and "". Case is
    // normalised and suffixes are cut, so "pt_br@euro" gives "pt" and "BR".
    const Case cases[] = {
        {"ja_JP.UTF-8", "ja", "JP"},
        {"zh_CN", "zh", "CN"},
        {"KO", "ko", ""},
        {"fr", "fr", ""},
        {"pt_br@euro", "pt", "BR"},
        {"C", "en", ""},
        {"C.UTF-8", "en", ""},
        {"POSIX", "en", ""},
        {"", "en", ""},
        {"fil_PH", "en", ""},
        {"1a", "en", ""},
        {"en_USA", "en", ""},
        {"de_", "de", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DDDesktopLocale::languageOf(c.locale), c.language) << c.locale;
        EXPECT_EQ(DDDesktopLocale::countryOf(c.locale), c.country) << c.locale;
    }
}

TEST(DDDesktopLocale, TheFirstLocaleVariableSetWins) {
    // An empty LC_ALL counts as not set, so the search moves on to LC_MESSAGES, which comes before
    // LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(DDDesktopLocale::localeName(), "ko_KR.UTF-8");
    setenv("LC_ALL", "zh_TW", 1);
    EXPECT_EQ(DDDesktopLocale::localeName(), "zh_TW");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(DDDesktopLocale::localeName(), "");
}

}  // namespace
