/*
 * Checks the tamper-evident text form in which values are saved: a JSON object holding the value
 * and a digest made from the value and a fixed key. storedText builds that text, and verifiedValue
 * gives the value back only if the digest matches, otherwise an empty string. The maps are a
 * separate JSON form without a digest, written by mapText and merged by readMap into a map the
 * caller owns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/SHBuildSecrets.h"
#include "support/codec/SHMd5.h"
#include "support/store/SHStoredValue.h"

namespace SHSupports {
namespace {

TEST(SHStoredValue, DigestChainsThreeMd5s) {
    // The key enters as its own digest, appended to the digest of the value before the third pass.
    const std::string keyDigest = SHMd5::digestOfString(SHBuildSecrets::kStoreDigestKey);
    for (const char* value : {"", "abc", "device-1234"}) {
        EXPECT_EQ(SHStoredValue::digest(value),
                  SHMd5::digestOfString(SHMd5::digestOfString(value) + keyDigest))
            << value;
    }
    // The value ends at its first zero byte, so these five bytes digest like the three before it.
    EXPECT_EQ(SHStoredValue::digest(std::string("abc\0x", 5)), SHStoredValue::digest("abc"));
    EXPECT_NE(SHStoredValue::digest("abc"), SHMd5::digestOfString("abc"));
}

TEST(SHStoredValue, WritesTheStyledObjectCodeFirst) {
    const std::string digest = SHStoredValue::digest("-42");
    EXPECT_EQ(SHStoredValue::storedText("-42"),
              "{\n   \"CODE\" : \"" + digest + "\",\n   \"VALUE\" : \"-42\"\n}\n");
}

TEST(SHStoredValue, RoundTripsAnyBytesBeforeTheFirstZero) {
    std::string bytes;
    // Starts at 1 because a zero byte would cut the value short.
    for (int c = 1; c < 256; ++c) {
        bytes.push_back(static_cast<char>(c));
    }
    for (const std::string& value : {std::string("plain"), std::string("q\"uo\\te\n"), bytes,
                                     std::string("\xff\xfe not UTF-8")}) {
        EXPECT_EQ(SHStoredValue::verifiedValue(SHStoredValue::storedText(value)), value);
    }
    EXPECT_EQ(SHStoredValue::verifiedValue(SHStoredValue::storedText(std::string("ab\0cd", 5))),
              "ab");
}

TEST(SHStoredValue, AnythingThatDoesNotVerifyReadsAsEmpty) {
    const std::string good = SHStoredValue::storedText("secret");
    const std::string digest = SHStoredValue::digest("secret");
    std::string editedValue = good;
    // Same length and valid JSON, so the digest alone can reveal the edit.
    editedValue.replace(editedValue.find("secret"), 6, "secreT");
    std::string editedCode = good;
    // Flipping the lowest bit always yields a different character, for example 4 becomes 5.
    editedCode[editedCode.find(digest) + 5] ^= 1;
    std::string upperCode = good;
    for (std::size_t i = good.find(digest); i < good.find(digest) + 32; ++i) {
        upperCode[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperCode[i])));
    }
    // A digest made of decimal digits alone would not change in upper case, and the case would
    // then prove nothing.
    ASSERT_NE(upperCode, good);

    // The cases cover a wrong digest, text that is not JSON, a wrong outer type, missing members,
    // members of the wrong type, a cut-off text and nesting 5000 deep, which must be refused
    // without a crash.
    const std::string cases[] = {
        editedValue,
        editedCode,
        upperCode,
        "secret",
        "",
        "not json {",
        "[\"" + digest + "\", \"secret\"]",
        "{\"VALUE\" : \"secret\"}",
        "{\"CODE\" : \"" + digest + "\"}",
        "{\"CODE\" : \"" + digest + "\", \"VALUE\" : 7}",
        "{\"CODE\" : \"" + digest + "\", \"VALUE\" : [\"secret\"]}",
        "{\"CODE\" : 1, \"VALUE\" : \"secret\"}",
        "\"" + digest + "\"",
        good.substr(0, good.size() / 2),
        std::string(5000, '[') + std::string(5000, ']'),
    };
    for (const std::string& stored : cases) {
        EXPECT_EQ(SHStoredValue::verifiedValue(stored), "") << stored.substr(0, 80);
    }
    EXPECT_EQ(SHStoredValue::verifiedValue(good), "secret");
    // Any valid JSON text of the right shape verifies, however it is laid out.
    EXPECT_EQ(SHStoredValue::verifiedValue("{\"VALUE\":\"secret\",\"CODE\":\"" + digest + "\"}"),
              "secret");
    // A VALUE that is not a string is compared by its text form, so a JSON true verifies against
    // the digest of the word true.
    const std::string trueDigest = SHStoredValue::digest("true");
    EXPECT_EQ(SHStoredValue::verifiedValue("{\"CODE\":\"" + trueDigest + "\",\"VALUE\":true}"),
              "true");
}

TEST(SHStoredValue, MapsReadIntoTheCallersMapWithoutOverwriting) {
    const std::string text = SHStoredValue::mapText({{3, 7}, {10, 1}});
    // Keys are JSON strings and sort as text, which puts 10 before 3.
    EXPECT_EQ(text, "{\n   \"10\" : 1,\n   \"3\" : 7\n}\n");

    std::map<int, int> empty;
    SHStoredValue::readMap(text, empty);
    EXPECT_EQ(empty, (std::map<int, int>{{3, 7}, {10, 1}}));

    std::map<int, int> holding = {{3, 9}};
    SHStoredValue::readMap(text, holding);
    // Key 3 keeps the caller's 9 although the text says 7; the missing key 10 is added.
    EXPECT_EQ(holding, (std::map<int, int>{{3, 9}, {10, 1}}));

    std::map<int, int> untouched = {{1, 1}};
    for (const char* bad : {"", "[1, 2]", "not json", "7"}) {
        SHStoredValue::readMap(bad, untouched);
        EXPECT_EQ(untouched, (std::map<int, int>{{1, 1}})) << bad;
    }
    std::map<int, int> mixed;
    // Entries are judged one by one: those whose value is a string, an array or a fraction are
    // skipped, and the two whole numbers still arrive.
    SHStoredValue::readMap("{\"2\": \"x\", \"4\": 5, \"6\": [1], \"8\": 9.5, \"-3\": -1}", mixed);
    EXPECT_EQ(mixed, (std::map<int, int>{{-3, -1}, {4, 5}}));
}

}  // namespace
}  // namespace SHSupports
