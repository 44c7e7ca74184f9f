/*
 * Feeds answer bodies, well formed, mistyped, cut off or not JSON at all, to the parser and checks
 * the records it fills. Each parse function takes the body and a record, reads the RESULT envelope
 * into status and message and then its own members. Two outcomes have to be kept apart: a body
 * that parses overwrites the members, with zero where a value is missing or mistyped, while one
 * that doesn't parse leaves the record's defaults. In both cases a status of 0 tells the caller
 * that there is no success to act on.
 */
#include "server/json/BKJsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BKJsonParserTest, TheEnvelopeGivesStatusAndMessageOrZeroWhenTheBodyIsNoAnswer) {
    struct Case {
        const char* body;
        int status;
        const char* message;
        bool parses;
    };
    // Only a non-negative whole number counts as a status, so "1", -1 and 1.5 all read as 0.
    // Status and message are judged separately: the -1 case still delivers "bad", and the number 7
    // as a message gives an empty one.
    const Case cases[] = {
        {R"({"RESULT": {"STATUS": 1, "MSG": "ok"}})", 1, "ok", true},
        {R"({"RESULT": {"STATUS": 3}})", 3, "", true},
        {R"({"SESSION_ID": "abc"})", 0, "", true},
        {R"({"RESULT": {"STATUS": "1", "MSG": 7}})", 0, "", true},
        {R"({"RESULT": {"STATUS": -1, "MSG": "bad"}})", 0, "bad", true},
        {R"({"RESULT": {"STATUS": 1.5}})", 0, "", true},
        {R"({"RESULT": [1, 2]})", 0, "", true},
        {R"([{"RESULT": {"STATUS": 1}}])", 0, "", true},
        {"<html><body><h1>500 Internal Server Error</h1></body></html>", 0, "", false},
        {"", 0, "", false},
        {R"({"RESULT": {"STATUS": 1)", 0, "", false},
    };
    for (const Case& c : cases) {
        BKDataRcv result;
        const Json::Value root = BKJsonParser::parseResult(c.body, result);
        EXPECT_EQ(result.status, c.status) << c.body;
        EXPECT_EQ(result.message, c.message) << c.body;
        // The returned root is null only where the body isn't JSON. Valid JSON without a usable
        // RESULT still comes back, so callers can read further members from it.
        EXPECT_EQ(!root.isNull(), c.parses) << c.body;
    }
}

TEST(BKJsonParserTest, ABodyNestedBeyondTheReadersLimitIsNoAnswerAndDoesNotThrow) {
    // JsonCpp limits how deep its reader descends and throws beyond that, so the brackets are
    // balanced and depth is the only thing wrong here. The exception has to be caught inside the
    // parser, or this call would end the test.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    BKDataRcvLifeAsk result;
    BKJsonParser::parseLifeAsk(deep, result);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.friends.empty());
}

TEST(BKJsonParserTest, ALoginAnswerFillsEveryRecord) {
    // Each value differs from what an unread member would hold, and the flags mix true and false,
    // so a skipped or swapped member shows.
    const char* body = R"({
        "RESULT": {"STATUS": 1, "MSG": "welcome"},
        "SESSION_ID": "s3ss10n",
        "SERVER_MAINTAIN_FLAG": true,
        "COIN_SYS_ON_SALE_FLAG": false,
        "SYS_LIFETIME_CONF": 900,
        "USER_GAMEINFO": {"UID": 4242, "NICKNAME": "Zoë"},
        "SYS_TAPJOY_CONF_INFO": {"URL": "https://offers.example/earn", "ON_FLAG": true, "RATE": 25},
        "SYS_CHARTBOOST_CONF": {"CLICK_NUM": 3, "CLICK_TIME": 45.5},
        "SYS_APP_VERSION_INFO": {"FUP": false, "NEED_UP": true, "VERSION": "1.2",
                                 "DL_URL": "https://example.org/get", "DEVICE_TYPE": 2}
    })";
    BKDataRcvLogin login;
    BKJsonParser::parseLogin(body, login);
    EXPECT_EQ(login.status, 1);
    EXPECT_EQ(login.message, "welcome");
    EXPECT_EQ(login.sessionId, "s3ss10n");
    EXPECT_TRUE(login.serverMaintain);
    EXPECT_FALSE(login.coinOnSale);
    EXPECT_EQ(login.secondsPerLife, 900u);
    EXPECT_EQ(login.game.uid, 4242u);
    EXPECT_EQ(login.game.nick, "Zoë");
    EXPECT_EQ(login.tapjoy.url, "https://offers.example/earn");
    EXPECT_TRUE(login.tapjoy.switchOn);
    // The rate is sent as a percentage and kept as a fraction: 25 / 100 = 0.25.
    EXPECT_FLOAT_EQ(login.tapjoy.probability, 0.25f);
    EXPECT_EQ(login.charboost.switches, 3u);
    EXPECT_FLOAT_EQ(login.charboost.frozenSwitches, 45.5f);
    EXPECT_TRUE(login.appVersion.needUpdate);
    EXPECT_FALSE(login.appVersion.forceUpdate);
    EXPECT_EQ(login.appVersion.version, "1.2");
    EXPECT_EQ(login.appVersion.downloadURL, "https://example.org/get");
    EXPECT_EQ(login.appVersion.deviceType, 2u);
}

TEST(BKJsonParserTest, ALoginAnswerReadsMissingOrMistypedMembersAsZeroAndABrokenOneKeepsDefaults) {
    // The body is valid JSON, so the missing members are overwritten with zero: the probability
    // falls from its default 1.0 to 0.0 and the switches from 1 to 0.
    BKDataRcvLogin sparse;
    BKJsonParser::parseLogin(
        R"({"RESULT": {"STATUS": 0, "MSG": "no"}, "USER_GAMEINFO": {"UID": "12"},
            "SYS_TAPJOY_CONF_INFO": 5, "SYS_LIFETIME_CONF": -900})",
        sparse);
    EXPECT_EQ(sparse.status, 0);
    EXPECT_EQ(sparse.game.uid, 0u);
    EXPECT_EQ(sparse.game.nick, "");
    EXPECT_EQ(sparse.tapjoy.url, "");
    EXPECT_FLOAT_EQ(sparse.tapjoy.probability, 0.0f);
    // A negative number is dropped rather than wrapped; -900 taken as an unsigned 32-bit value
    // would be 4294966396 seconds per life.
    EXPECT_EQ(sparse.secondsPerLife, 0u);
    EXPECT_EQ(sparse.charboost.switches, 0u);

    // This body doesn't parse, so the parser must stop before the members and leave the defaults,
    // which are not zero.
    BKDataRcvLogin broken;
    const BKDataRcvLogin defaults;
    BKJsonParser::parseLogin("Service Unavailable", broken);
    EXPECT_EQ(broken.status, 0);
    EXPECT_EQ(broken.tapjoy.url, defaults.tapjoy.url);
    EXPECT_FLOAT_EQ(broken.tapjoy.probability, 1.0f);
    EXPECT_EQ(broken.charboost.switches, 1u);
    EXPECT_FLOAT_EQ(broken.charboost.frozenSwitches, 1.0f);
}

TEST(BKJsonParserTest, FriendsArriveInOrderWithSixtyFourBitFacebookIds) {
    BKDataRcvLifeAsk result;
    // The ids probe the edges: 18446744073709551615 is the largest 64-bit value and would overflow
    // a signed one, and 4294967296 is 2^32, which cut to 32 bits would read as 0.
    BKJsonParser::parseLifeAsk(
        R"({"RESULT": {"STATUS": 1, "MSG": ""}, "FRIENDS": [
            {"UID": 7, "NICKNAME": "Ana", "FACEBOOK_UID": 100001234567890},
            {"UID": 9, "FACEBOOK_UID": 18446744073709551615},
            {"UID": 3, "NICKNAME": "Cy", "FACEBOOK_UID": 4294967296},
            "not a friend"]})",
        result);
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.friends.size(), 4u);
    EXPECT_EQ(result.friends[0].uid, 7u);
    EXPECT_EQ(result.friends[0].nick, "Ana");
    EXPECT_EQ(result.friends[0].facebookUid, 100001234567890ull);
    EXPECT_EQ(result.friends[1].uid, 9u);
    EXPECT_EQ(result.friends[1].nick, "");
    EXPECT_EQ(result.friends[1].facebookUid, 18446744073709551615ull);
    EXPECT_EQ(result.friends[2].facebookUid, 4294967296ull);
    // An element that isn't an object keeps its place as an empty friend, so the list has as many
    // entries as the answer.
    EXPECT_EQ(result.friends[3].uid, 0u);

    BKDataRcvLifeAsk none;
    // FRIENDS as an object instead of an array gives no friends, yet the status is still read.
    BKJsonParser::parseLifeAsk(R"({"RESULT": {"STATUS": 1}, "FRIENDS": {"UID": 1}})", none);
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.friends.empty());
}

TEST(BKJsonParserTest, ConfirmAndBindingAnswersReadTheirMembersWhateverTheStatus) {
    BKDataRcvLifeConfirms confirms;
    BKJsonParser::parseLifeConfirms(R"({"RESULT": {"STATUS": 1, "MSG": ""}, "SUCCESS": 2})",
                                    confirms);
    EXPECT_EQ(confirms.status, 1);
    EXPECT_EQ(confirms.success, 2u);

    BKDataRcvBindFacebook bound;
    BKJsonParser::parseBindFacebook(
        R"({"RESULT": {"STATUS": 0, "MSG": "expired"},
            "NEW_FRIENDS": [{"UID": 5, "NICKNAME": "Eve"}, {"NICKNAME": "Finn"}]})",
        bound);
    // The refused binding still delivers its two friends, so a caller has to look at the status
    // before using the list.
    EXPECT_EQ(bound.status, 0);
    EXPECT_EQ(bound.message, "expired");
    ASSERT_EQ(bound.newFriends.size(), 2u);
    EXPECT_EQ(bound.newFriends[0].uid, 5u);
    EXPECT_EQ(bound.newFriends[0].nick, "Eve");
    // A friend without a UID isn't skipped; it arrives with uid 0 and its name.
    EXPECT_EQ(bound.newFriends[1].uid, 0u);
    EXPECT_EQ(bound.newFriends[1].nick, "Finn");
}

}  // namespace
