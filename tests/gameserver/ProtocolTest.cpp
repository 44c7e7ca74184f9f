/*
 * Sends the game's requests over HTTP to a running server and checks the JSON answers, and in
 * places the database rows behind them. A test logs in one or more devices, then passes the
 * resulting Player, with its uid and session, to later calls. A status of 1 means the request was
 * accepted and 0 that it was refused. The tests run once on each of two database backends, so the
 * expectations must hold for both.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ServerUnderTest.h"

namespace {

using ProtocolTest = BackendTest;

TEST_P(ProtocolTest, LoginAnswersEveryMemberTheClientReads) {
    // The fixture's own server goes first, so that the one started next, with settings chosen for
    // this test, takes its place.
    server_.reset();
    startServer([](gameserver::ServerSettings& settings) {
        settings.secondsPerLife = 900;
        settings.offerWallUrl = "https://offers.example/earn?app=gravelurk";
        settings.offerWallOn = true;
        settings.offerWallRatePercent = 25;
        settings.interstitialGames = 3;
        settings.interstitialSeconds = 120;
        settings.latestVersion = "1.2";
        settings.minimumVersion = "1.1";
        settings.downloadUrl = "https://example.org/gravelurk.apk";
    });
    // The nickname as the game sends it: percent-encoded UTF-8.
    Reply reply = client_->loginReply("device-a", "Zo%C3%AB%20%F0%9F%A7%9F");
    ASSERT_EQ(reply.http, 200) << reply.body;
    // A missing member read through a const Json::Value gives null, which converts to 0 or an
    // empty string. The settings above are non-zero, so a member dropped from the answer fails its
    // comparison.
    const Json::Value& body = reply.json;
    EXPECT_EQ(reply.status(), 1);
    EXPECT_EQ(reply.message(), "");
    // regex_match has to cover the whole string, so a longer id or one with upper-case digits
    // fails.
    EXPECT_TRUE(std::regex_match(body["SESSION_ID"].asString(), std::regex("[0-9a-f]{32}")));
    EXPECT_GT(body["USER_GAMEINFO"]["UID"].asUInt(), 0u);
    // The same bytes, decoded: %C3%AB is a two-byte character, %20 a space and the rest a
    // four-byte character, which must survive storage and JSON unchanged.
    EXPECT_EQ(body["USER_GAMEINFO"]["NICKNAME"].asString(), "Zo\xC3\xAB \xF0\x9F\xA7\x9F");
    EXPECT_EQ(body["SYS_LIFETIME_CONF"].asUInt(), 900u);
    EXPECT_EQ(body["SYS_TAPJOY_CONF_INFO"]["URL"].asString(),
              "https://offers.example/earn?app=gravelurk");
    EXPECT_TRUE(body["SYS_TAPJOY_CONF_INFO"]["ON_FLAG"].asBool());
    EXPECT_EQ(body["SYS_TAPJOY_CONF_INFO"]["RATE"].asInt(), 25);
    EXPECT_EQ(body["SYS_CHARTBOOST_CONF"]["CLICK_NUM"].asUInt(), 3u);
    EXPECT_EQ(body["SYS_CHARTBOOST_CONF"]["CLICK_TIME"].asDouble(), 120.0);
    EXPECT_FALSE(body["SERVER_MAINTAIN_FLAG"].asBool());
    EXPECT_FALSE(body["COIN_SYS_ON_SALE_FLAG"].asBool());
    // Version 1.0 is below the minimum: the offer is forced.
    const Json::Value& update = body["SYS_APP_VERSION_INFO"];
    EXPECT_TRUE(update["NEED_UP"].asBool());
    EXPECT_TRUE(update["FUP"].asBool());
    EXPECT_EQ(update["VERSION"].asString(), "1.2");
    EXPECT_EQ(update["DL_URL"].asString(), "https://example.org/gravelurk.apk");
    EXPECT_EQ(update["DEVICE_TYPE"].asInt(), 2);
}

// The device id decides the account. The second login with device-a gets the same uid and keeps
// the name Alice although it sends Renamed; only the session changes.
TEST_P(ProtocolTest, EachLoginIssuesAFreshSessionAndKeepsTheAccount) {
    Player first = client_->login("device-a", "Alice");
    Player second = client_->login("device-a", "Renamed");
    Player other = client_->login("device-b", "Bob");
    ASSERT_NE(first.uid, 0u);
    EXPECT_EQ(second.uid, first.uid);
    EXPECT_EQ(second.nickname, "Alice");
    EXPECT_NE(second.session, first.session);
    EXPECT_NE(other.uid, first.uid);

    // The first session stopped working when the second was issued. The message is checked too,
    // since it has to tell the player to log in again.
    Reply old = client_->call("/friend/asklife/received/v1.0", first);
    EXPECT_EQ(old.status(), 0);
    EXPECT_NE(old.message().find("log in again"), std::string::npos);
    Reply current = client_->call("/friend/asklife/received/v1.0", second);
    EXPECT_EQ(current.status(), 1);
    EXPECT_TRUE(current.json["FRIENDS"].isArray());
    // The path is also reached with a single slash.
    GameClient plain(server_->port());
    EXPECT_EQ(plain.post("user/login/v1.0", "deviceid=device-c&nickname=C").status(), 1);
}

// Checks the form of the answers, not their effect. Bob has bound no Facebook account, so nobody
// holds id 1002, and he has given Alice nothing to accept; the requests must still answer with
// status 1.
TEST_P(ProtocolTest, EveryPathAnswersItsShape) {
    Player a = client_->login("device-a", "Alice");
    Player b = client_->login("device-b", "Bob");
    Reply bound = bind(a, 1001, "[1002]");
    EXPECT_EQ(bound.status(), 1);
    EXPECT_TRUE(bound.json["NEW_FRIENDS"].isArray());
    struct Case {
        const char* path;
        std::string extra;
        const char* member;
    };
    // The fuids values end in a newline, which lands just before the "&" of the common parameters,
    // so the server has to accept a list with trailing white space. A null member means that only
    // RESULT is checked.
    const Case cases[] = {
        {"/friend/asklife/v1.0", "fbuids=[1002]", nullptr},
        {"/friend/givelife/v1.0", "fuids=[" + std::to_string(b.uid) + "]\n", nullptr},
        {"/friend/givelife/accept/v1.0", "fuids=[" + std::to_string(b.uid) + "]\n", "SUCCESS"},
        {"/friend/asklife/received/v1.0", "", "FRIENDS"},
        {"/friend/givelife/list/v1.0", "", "FRIENDS"},
        {"/user/iospush/create/v1.0", "token=abc%3D%3D&deviceid=device-a", nullptr},
    };
    for (const Case& c : cases) {
        Reply reply = client_->call(c.path, a, c.extra);
        EXPECT_EQ(reply.http, 200) << c.path << ": " << reply.body;
        EXPECT_EQ(reply.status(), 1) << c.path;
        EXPECT_TRUE(reply.json["RESULT"]["MSG"].isString()) << c.path;
        if (c.member) {
            EXPECT_TRUE(reply.json.isMember(c.member)) << c.path << ": " << reply.body;
        }
    }
}

// Each of the six forged players tries all seven requests, and the state is compared only
// afterwards, so a single one that got through would show.
TEST_P(ProtocolTest, ForgedSessionsAreRefusedAndChangeNothing) {
    Player alice = client_->login("device-a", "Alice");
    Player bob = client_->login("device-b", "Bob");
    linkAndAsk(alice, 2001, bob, 2002);
    // Copied before Bob logs in again, to keep a session that was valid once and no longer is.
    Player staleBob = bob;
    bob = client_->login("device-b", "Bob");
    // Fatal on failure, because the checks at the end rely on this gift waiting for Alice.
    ASSERT_EQ(
        client_->call("/friend/givelife/v1.0", bob, "fuids=[" + std::to_string(alice.uid) + "]\n")
            .status(),
        1);

    // Alice's gift from Bob waits; nobody but Alice's current session may touch her things.
    std::vector<Player> forgeries = {
        {alice.uid, bob.session, ""},           // her id with his session
        {alice.uid, "", ""},                    // no session
        {alice.uid, std::string(32, '0'), ""},  // a made-up one
        {alice.uid, alice.session + "0", ""},   // almost hers
        {0, alice.session, ""},                 // her session without an id
        {bob.uid, staleBob.session, ""},        // his session before he logged in again
    };
    const std::string bobList = "fuids=[" + std::to_string(bob.uid) + "]\n";
    const std::pair<const char*, std::string> requests[] = {
        {"/friend/givelife/accept/v1.0", bobList},
        {"/friend/givelife/v1.0", bobList},
        {"/friend/asklife/v1.0", "fbuids=[2002]"},
        {"/friend/asklife/received/v1.0", ""},
        {"/friend/givelife/list/v1.0", ""},
        {"/user/iospush/create/v1.0", "token=stolen&deviceid=x"},
        {"/friend/bind/facebook/v1.0",
         "facebookuid=9&accesstoken=t&expirationdate=0&fbuids=[]&nickname=x"},
    };
    for (const Player& forged : forgeries) {
        for (const auto& [path, extra] : requests) {
            Reply reply = client_->call(path, forged, extra);
            EXPECT_EQ(reply.status(), 0) << path << " uid " << forged.uid;
            EXPECT_FALSE(reply.message().empty()) << path;
            // A refusal must not give away the list that a real session would receive.
            EXPECT_FALSE(reply.json.isMember("FRIENDS")) << path;
        }
    }
    // The gift is still there, once, and Alice's binding did not move.
    Reply pending = client_->call("/friend/givelife/list/v1.0", alice);
    ASSERT_EQ(pending.json["FRIENDS"].size(), 1u) << pending.body;
    EXPECT_EQ(pending.json["FRIENDS"][0]["UID"].asUInt(), bob.uid);
    // Nobody registers a token with a valid session in this test, so any stored token would come
    // from a forged request.
    EXPECT_EQ(server_->database().query("SELECT COUNT(*) FROM users WHERE push_token IS NOT NULL"),
              "0");
    // Still the id Alice was linked with; a forged bind that worked would have made it 9.
    EXPECT_EQ(server_->database().query("SELECT facebook_uid FROM users WHERE id = " +
                                        std::to_string(alice.uid)),
              "2001");
    // Accepting comes last, after the list has been read. A count of 1 shows that the gift could
    // still be collected and that no forged request had used it up.
    EXPECT_EQ(client_->call("/friend/givelife/accept/v1.0", alice, bobList).json["SUCCESS"].asInt(),
              1);
}

// A link needs both players to have bound an account, but only one of their lists to name the
// other. NEW_FRIENDS holds just the links made by that request.
TEST_P(ProtocolTest, BindingLinksFriendsWhoPlayBothWays) {
    Player alice = client_->login("device-a", "Alice");
    Player bob = client_->login("device-b", "Bob");
    Player carol = client_->login("device-c", "Carol");
    // Facebook ids use all 64 bits.
    const std::uint64_t carolFacebook = 18446744073709551000ull;
    // This id is above the signed 64-bit maximum, and a double would round it to 2^64. Only
    // unsigned 64-bit handling from the request through storage to the answer brings it back
    // exactly.
    Reply first = bind(alice, 1001, "[1002," + std::to_string(carolFacebook) + "]");
    ASSERT_EQ(first.status(), 1);
    // Alice names two ids, but neither Bob nor Carol has bound one yet.
    EXPECT_EQ(first.json["NEW_FRIENDS"].size(), 0u);
    // Bob's own list does not name Alice, but hers names him.
    Reply second = bind(bob, 1002, "%5B%5D");
    // Only Alice is reported: Carol has not bound her account yet. The request's %5B%5D is an
    // encoded empty list.
    ASSERT_EQ(second.json["NEW_FRIENDS"].size(), 1u) << second.body;
    EXPECT_EQ(second.json["NEW_FRIENDS"][0]["UID"].asUInt(), alice.uid);
    EXPECT_EQ(second.json["NEW_FRIENDS"][0]["NICKNAME"].asString(), "Alice");
    Reply third = bind(carol, carolFacebook, "%5B1001%2C1002%5D");
    // Alice had named Carol and Bob had not, yet both are linked, since Carol's list names them.
    // Lists arrive both percent-encoded and plain in this test, and both forms must be read.
    ASSERT_EQ(third.json["NEW_FRIENDS"].size(), 2u) << third.body;
    // Binding again links nobody new.
    EXPECT_EQ(bind(carol, carolFacebook, "[1001,1002]").json["NEW_FRIENDS"].size(), 0u);

    // The request names Alice by her Facebook id, 1001, while the answer she reads identifies
    // Carol by uid, nickname and Facebook id.
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", carol, "fbuids=[1001]").status(), 1);
    Reply asks = client_->call("/friend/asklife/received/v1.0", alice);
    ASSERT_EQ(asks.json["FRIENDS"].size(), 1u) << asks.body;
    EXPECT_EQ(asks.json["FRIENDS"][0]["UID"].asUInt(), carol.uid);
    EXPECT_EQ(asks.json["FRIENDS"][0]["NICKNAME"].asString(), "Carol");
    EXPECT_EQ(asks.json["FRIENDS"][0]["FACEBOOK_UID"].asUInt64(), carolFacebook);
}

TEST_P(ProtocolTest, PushTokenIsStoredForTheLoggedInPlayer) {
    Player alice = client_->login("device-a", "Alice");
    Reply saved =
        client_->call("/user/iospush/create/v1.0", alice, "token=tok%2Fen%2B%3D&deviceid=device-a");
    EXPECT_EQ(saved.status(), 1);
    // %2F, %2B and %3D become "/", "+" and "=". The plus sign has to be sent encoded, as a bare
    // one means a space in a form body. The query needs no WHERE because Alice is the only user,
    // which relies on the test starting with an empty database.
    EXPECT_EQ(server_->database().query("SELECT push_token FROM users"), "tok/en+=");
    // A request without a token is refused even though the session is valid.
    EXPECT_EQ(client_->call("/user/iospush/create/v1.0", alice, "deviceid=device-a").status(), 0);
}

// The parameter names the backend, and backendName turns it into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ProtocolTest, ::testing::Values("sqlite", "postgresql"),
                         backendName);

}  // namespace
