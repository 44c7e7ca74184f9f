/*
 * Pins down how raw request text becomes typed values: form fields, id lists, storable text,
 * endpoint paths and version numbers. Each test calls the parsing functions directly with literal
 * input, so no server or database is involved and the tests share no state. Malformed input is
 * expected to come back as a value, such as nullopt, false or Endpoint::Unknown.
 */
#include <gtest/gtest.h>

#include "gameserver/protocol/Endpoints.h"
#include "gameserver/protocol/FormFields.h"
#include "gameserver/protocol/IdList.h"
#include "gameserver/protocol/TextRules.h"
#include "gameserver/service/VersionOffer.h"

namespace {

using gameserver::Endpoint;

TEST(FormDecodingTest, FieldsAreDecodedAsFormsAre) {
    // One body covers several rules at once: of two lang fields the first wins, + and %20 both
    // become a space, %2B becomes a plus, and names are decoded too, so %6Eame2 is found as name2.
    // Broken escapes like %zz stay as written.
    auto form = gameserver::FormFields::decode(
        "fuids=[12,34]\n&lang=en&name=a+b%20c%2B&empty=&flag&bad=%zz%4&lang=second&%6Eame2=x");
    EXPECT_EQ(form.find("fuids"), "[12,34]\n");
    EXPECT_EQ(form.find("lang"), "en");
    EXPECT_EQ(form.find("name"), "a b c+");
    EXPECT_EQ(form.find("empty"), "");
    EXPECT_EQ(form.find("flag"), "");
    EXPECT_EQ(form.find("bad"), "%zz%4");
    EXPECT_EQ(form.find("name2"), "x");
    // A missing field is nullopt, while "empty=" and the bare "flag" above are present with an
    // empty value, so callers can tell the two apart.
    EXPECT_EQ(form.find("missing"), std::nullopt);
    EXPECT_EQ(gameserver::FormFields::decode("").size(), 0u);
    EXPECT_EQ(gameserver::FormFields::decode("&&&").size(), 0u);
}

TEST(FormDecodingTest, IdListsInEveryFormTheClientSends) {
    using List = std::vector<std::uint64_t>;
    // The second argument of parse() is the largest id allowed. With this value only the 64-bit
    // range itself limits the ids.
    const std::uint64_t any = UINT64_MAX;
    // An empty list and nullopt mean different things: "[]" and empty text are valid lists of
    // nobody, while nullopt marks text that is refused as a whole. Repeated ids collapse, so
    // [7,7,9] gives 7 and 9.
    const std::pair<const char*, std::optional<List>> cases[] = {
        {"[12,34]\n", List{12, 34}},
        {"[12,34]", List{12, 34}},
        {" [ 12 , 34 ] ", List{12, 34}},
        {"[\"12\",\"34\"]", List{12, 34}},
        {"12,34", List{12, 34}},
        {"[7,7,9]", List{7, 9}},
        {"[]", List{}},
        {"[]\n", List{}},
        {"", List{}},
        {"[18446744073709551615]", List{UINT64_MAX}},
        {"[18446744073709551616]", std::nullopt},
        {"[0]", std::nullopt},
        {"[1,,2]", std::nullopt},
        {"[1,]", std::nullopt},
        {"[-1]", std::nullopt},
        {"[1 2]", std::nullopt},
        {"[1", std::nullopt},
        {"1]", std::nullopt},
        {"[1);DROP TABLE users;--]", std::nullopt},
        {"[0x10]", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(gameserver::IdList::parse(text, any), expected) << text;
    }
    // One more than UINT32_MAX: it fits 64 bits, so only the caller's limit can refuse it.
    EXPECT_EQ(gameserver::IdList::parse("[4294967296]", UINT32_MAX), std::nullopt);
    std::string many = "[";
    for (int i = 1; i <= 5001; ++i) {
        many += std::to_string(i) + ",";
    }
    // Turns the trailing comma into the closing bracket. The list is then well formed and its ids
    // are small and distinct, which leaves its length of 5001 as the reason for refusal.
    many.back() = ']';
    EXPECT_EQ(gameserver::IdList::parse(many, any), std::nullopt);
}

TEST(FormDecodingTest, StorableTextIsWellFormedUtf8WithoutZeroBytes) {
    EXPECT_TRUE(gameserver::TextRules::isStorable("Zo\xC3\xAB \xF0\x9F\xA7\x9F", 64));
    EXPECT_TRUE(gameserver::TextRules::isStorable("", 0));
    EXPECT_FALSE(gameserver::TextRules::isStorable("abc", 2));
    // The explicit length 3 keeps the zero byte in the string; built from the literal alone it
    // would end after "a".
    EXPECT_FALSE(gameserver::TextRules::isStorable(std::string("a\0b", 3), 64));
    // In order: a byte UTF-8 does not use, two overlong forms, a surrogate, a code point above
    // U+10FFFF, a sequence cut short and a continuation byte with no lead.
    for (const char* bad :
         {"\xFF", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\x80"}) {
        EXPECT_FALSE(gameserver::TextRules::isUtf8(bad)) << bad;
    }
}

TEST(FormDecodingTest, PathsWithDoubledSlashesAndQueries) {
    using gameserver::Endpoints;
    EXPECT_EQ(Endpoints::of("//user/login/v1.0"), Endpoint::Login);
    EXPECT_EQ(Endpoints::of("/user/login/v1.0"), Endpoint::Login);
    EXPECT_EQ(Endpoints::of("///friend//givelife/accept/v1.0?x=1"), Endpoint::AcceptLife);
    // Doubled slashes and a query are tolerated, but a trailing slash is not, and the path is
    // case-sensitive.
    EXPECT_EQ(Endpoints::of("/friend/givelife/accept/v1.0/"), Endpoint::Unknown);
    EXPECT_EQ(Endpoints::of("/healthz"), Endpoint::Healthz);
    EXPECT_EQ(Endpoints::of("/USER/LOGIN/v1.0"), Endpoint::Unknown);
    EXPECT_EQ(Endpoints::of(""), Endpoint::Unknown);
}

TEST(FormDecodingTest, VersionsCompareByNumberPart) {
    using gameserver::VersionOffer;
    // Compared as text, "1.10" would sort before "1.9"; compared by part, 9 is less than 10. A
    // missing part counts as 0, so "1.0" equals "1", and the text after the number in "2 beta"
    // does not stop it from ranking above 1.99.
    EXPECT_LT(VersionOffer::compare("1.9", "1.10"), 0);
    EXPECT_EQ(VersionOffer::compare("1.0", "1"), 0);
    EXPECT_GT(VersionOffer::compare("2 beta", "1.99"), 0);
    EXPECT_LT(VersionOffer::compare("", "0.1"), 0);
}

}  // namespace
