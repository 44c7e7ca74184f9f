/*
 * Checks which parts of the login data are written as JSON, what reading that text restores, and
 * what is refused. The first test goes out and back through serialize, compactText and
 * deserialize; the others feed in partial or broken text and lists of user ids. Each test uses its
 * own objects, so their order does not matter.
 */
#include "server/json/CJsonSerializer.h"

#include <gtest/gtest.h>

#include "server/data/BKDataRcvLogin.h"

namespace {

TEST(CJsonSerializerTest, TheLoginDataSavesThePlayerTheOfferWallAndThePacingOnly) {
    BKDataRcvLogin login;
    // Status, session id and seconds per life get values other than their defaults, so that a leak
    // into the saved text or the restored object would show.
    login.status = 1;
    login.sessionId = "never saved";
    login.secondsPerLife = 900;
    login.game.uid = 77;
    login.game.nick = "Zoë";
    login.tapjoy.url = "https://offers.example/earn";
    login.tapjoy.switchOn = true;
    // 0.25 and 30 are exact in binary, so the decimal text can be compared character by character.
    login.tapjoy.probability = 0.25f;
    login.charboost.switches = 4;
    login.charboost.frozenSwitches = 30.0f;

    const std::string text = CJsonSerializer::compactText(CJsonSerializer::serialize(&login));
    // Members come out in alphabetical order, not in the order they were set, because JsonCpp
    // keeps object keys sorted.
    EXPECT_EQ(
        text,
        R"({"charboost":{"frozenSwitches":30.0,"switches":4},"game":{"nick":"Zoë","uid":77},)"
        R"("tapjoy":{"probability":0.25,"switchOn":true,"url":"https://offers.example/earn"}})"
        "\n");

    BKDataRcvLogin restored;
    ASSERT_TRUE(CJsonSerializer::deserialize(&restored, text));
    EXPECT_EQ(restored.status, 0);
    EXPECT_EQ(restored.sessionId, "");
    EXPECT_EQ(restored.secondsPerLife, 0u);
    EXPECT_EQ(restored.game.uid, 77u);
    EXPECT_EQ(restored.game.nick, "Zoë");
    EXPECT_EQ(restored.tapjoy.url, login.tapjoy.url);
    EXPECT_TRUE(restored.tapjoy.switchOn);
    EXPECT_FLOAT_EQ(restored.tapjoy.probability, 0.25f);
    EXPECT_EQ(restored.charboost.switches, 4u);
    EXPECT_FLOAT_EQ(restored.charboost.frozenSwitches, 30.0f);
}

TEST(CJsonSerializerTest, SavedDataWithMissingMembersReadsAsTheDocumentedDefaults) {
    BKDataRcvLogin restored;
    // Two kinds of gap are tried: "tapjoy" is there but empty, while "charboost" is absent. The
    // latter's defaults are 1, not 0.
    ASSERT_TRUE(CJsonSerializer::deserialize(&restored, R"({"game": {"uid": 5}, "tapjoy": {}})"));
    EXPECT_EQ(restored.game.uid, 5u);
    EXPECT_EQ(restored.tapjoy.url, "");
    EXPECT_FALSE(restored.tapjoy.switchOn);
    EXPECT_FLOAT_EQ(restored.tapjoy.probability, 0.0f);
    EXPECT_EQ(restored.charboost.switches, 1u);
    EXPECT_FLOAT_EQ(restored.charboost.frozenSwitches, 1.0f);
}

TEST(CJsonSerializerTest, NothingToReadFromIsRefused) {
    BKDataRcvLogin login;
    login.game.uid = 9;
    EXPECT_FALSE(CJsonSerializer::deserialize(nullptr, "{}"));
    EXPECT_FALSE(CJsonSerializer::deserialize(&login, ""));
    EXPECT_FALSE(CJsonSerializer::deserialize(&login, "{\"game\": "));
    // The refused reads, including the one cut off in the middle of an object, must leave the
    // target as it was.
    EXPECT_EQ(login.game.uid, 9u);
    EXPECT_TRUE(CJsonSerializer::serialize(nullptr).isNull());
    EXPECT_TRUE(CJsonSerializer::string2JsonObject("nope").isNull());
    EXPECT_EQ(CJsonSerializer::string2JsonObject("[1]").size(), 1u);
}

TEST(CJsonSerializerTest, UserIdListsAreCompactArraysEndingInALineFeed) {
    EXPECT_EQ(CJsonSerializer::compactText(CJsonSerializer::serialize({12, 34})), "[12,34]\n");
    // The largest 32-bit unsigned value would show up as -1 if it passed through a signed type.
    EXPECT_EQ(CJsonSerializer::compactText(CJsonSerializer::serialize({4294967295u})),
              "[4294967295]\n");
    // The vector type is spelled out because bare empty braces would also fit the overload that
    // takes a pointer.
    EXPECT_EQ(
        CJsonSerializer::compactText(CJsonSerializer::serialize(std::vector<std::uint32_t>{})),
        "[]\n");
}

}  // namespace
