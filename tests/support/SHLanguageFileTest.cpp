/*
 * Checks the parser for language files, which fills a map from quoted pairs and returns how many
 * entries it skipped. Entries end at a semicolon, even one inside quotes, so a broken entry costs
 * its own text and parsing resumes after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/locale/SHLanguageFile.h"

namespace {

using Texts = std::map<std::string, std::string>;

TEST(SHLanguageFile, ReadsEntriesAsWritten) {
    struct Case {
        std::string text;
        Texts expected;
        std::size_t skipped;
    };
    // The first four quotes of an entry delimit key and value, and text outside them is ignored.
    // An entry without quotes is passed over uncounted, while one with too few is counted.
    // "Key;broken" therefore counts twice: its halves hold one and three quotes. A later duplicate
    // wins unless its value is empty.
    const Case cases[] = {
        {"\"Update\" = \"Mettre à jour\";", {{"Update", "Mettre à jour"}}, 0},
        {"// a comment\n\n\"OK\"=\"D'accord\";\n\"Cancel\" = \"Annuler\";\n",
         {{"OK", "D'accord"}, {"Cancel", "Annuler"}},
         0},
        {"\"Two\nlines\" = \"Deux\nlignes\";", {{"Two\nlines", "Deux\nlignes"}}, 0},
        {"\"A\" = \"first\"; \"A\" = \"second\";", {{"A", "second"}}, 0},
        {"\"A\" = \"kept\"; \"A\" = \"\";", {{"A", "kept"}}, 0},
        {"\"Empty\" = \"\";", {}, 0},
        {"\"No semicolon\" = \"runs to the end\"\n", {{"No semicolon", "runs to the end"}}, 0},
        {"\"A\" junk \"B\" extra \"ignored\";", {{"A", "B"}}, 0},
        {"\"Three quotes\" = \"missing end;\"Next\" = \"kept\";", {{"Next", "kept"}}, 1},
        {"\"Key;broken\" = \"x\"; \"Good\" = \"yes\";", {{"Good", "yes"}}, 2},
        {"no quotes at all; nothing here;", {}, 0},
        {"", {}, 0},
        {"\"", {}, 1},
        {std::string("\"N\0L\" = \"z\0ro\";", 15),
         {{std::string("N\0L", 3), std::string("z\0ro", 4)}},
         0},
    };
    for (const Case& c : cases) {
        // A new map for each case, so entries from one cannot satisfy the next.
        Texts texts;
        EXPECT_EQ(SHLanguageFile::parse(c.text, texts), c.skipped) << c.text;
        EXPECT_EQ(texts, c.expected) << c.text;
    }
}

TEST(SHLanguageFile, SkipsEntriesOverTheLengthLimitAndKeepsTheRest) {
    // The value alone is as long as the limit, so the key and punctuation take the entry over it.
    const std::string padding(SHLanguageFile::kMaxEntryLength, 'x');
    const std::string longEntry = "\"Long\" = \"" + padding + "\";";
    // Subtracts the eleven characters around the value, so the whole entry, semicolon included, is
    // one below the limit.
    const std::size_t fitting =
        SHLanguageFile::kMaxEntryLength - 1 - std::string("\"Fit\" = \"\";").size();
    const std::string fittingEntry = "\"Fit\" = \"" + std::string(fitting, 'y') + "\";";
    ASSERT_EQ(fittingEntry.size(), SHLanguageFile::kMaxEntryLength - 1);

    Texts texts;
    EXPECT_EQ(SHLanguageFile::parse(longEntry + fittingEntry + "\"After\" = \"ok\";", texts), 1u);
    EXPECT_EQ(texts.count("Long"), 0u);
    EXPECT_EQ(texts["Fit"].size(), fitting);
    EXPECT_EQ(texts["After"], "ok");
}

}  // namespace
