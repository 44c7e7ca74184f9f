/*
 * Sends injection attempts, broken encodings, out-of-range numbers and oversized or mistyped
 * bodies to a running server, on both database backends. Each request must get a proper refusal,
 * or be stored exactly as text where the text is legal. Afterwards the tests count rows or reuse a
 * session to show that tables and login survived. The fixture supplies the server and client; the
 * database is queried directly so that the result does not depend on the server's own replies.
 */
#include <gtest/gtest.h>

#include "ServerUnderTest.h"
#include "support/codec/SHUrlEncoding.h"

namespace {

using HostileInputTest = BackendTest;

// Percent-encodes text so that quotes, semicolons, tabs and line breaks arrive as data and do not
// split the form.
std::string encoded(const std::string& text) {
    return SHSupports::SHUrlEncoding::encoding(text);
}

TEST_P(HostileInputTest, SqlLookingTextIsStoredAndReturnedVerbatim) {
    const std::string nasty[] = {
        "Robert'); DROP TABLE users;--",
        "\" OR 1=1 --",
        "$1 $2 ? %s \\ '';",
        "tab\there\nline",
    };
    int device = 0;
    for (const std::string& nickname : nasty) {
        // The counter makes each device id different, so each nickname gets its own account, while
        // the id itself also carries SQL.
        std::string deviceId = encoded("dev'" + std::to_string(device++) + "; DELETE FROM users");
        Player player = client_->login(deviceId, encoded(nickname));
        ASSERT_NE(player.uid, 0u) << nickname;
        EXPECT_EQ(player.nickname, nickname);
        // Logging in again must find the row by the same odd device id. A lookup that altered the
        // quote would miss it and create another user.
        EXPECT_EQ(client_->login(deviceId).uid, player.uid);
    }
    // Four nicknames, two logins each, four rows: neither the DELETE nor the DROP ran, and no
    // second login made a duplicate.
    EXPECT_EQ(server_->database().query("SELECT COUNT(*) FROM users"), "4");
}

TEST_P(HostileInputTest, MalformedParametersAreRefusedWithAClearMessage) {
    Player alice = client_->login("device-a", "Alice");
    ASSERT_NE(alice.uid, 0u);
    // Kept apart from the userid so that the cases below can pair a valid session with a malformed
    // userid; "me" is the same with Alice's real one.
    const std::string session = "&lang=en&devicetype=2&sessionid=" + alice.session + "&version=1.0";
    const std::string me = "userid=" + std::to_string(alice.uid) + session;
    struct Case {
        const char* path;
        std::string body;
        // The parameter that the error message has to name.
        const char* field;
    };
    // Numbers are chosen around the limits: 4294967296 is the first value that does not fit 32
    // bits, and 18446744073709551616 the first that does not fit 64. The givelife case sends only
    // the common parameters, so there the fault is a missing field.
    const Case cases[] = {
        {"/user/login/v1.0", "deviceid=&nickname=x", "deviceid"},
        {"/user/login/v1.0", "deviceid=d&nickname=%FF%FE", "nickname"},
        {"/user/login/v1.0", "deviceid=d&nickname=a%00b", "nickname"},
        {"/user/login/v1.0", "deviceid=d&nickname=%C0%AF", "nickname"},
        {"/user/login/v1.0", "deviceid=d&nickname=" + std::string(5000, 'n'), "nickname"},
        {"/user/login/v1.0", "deviceid=" + std::string(5000, 'd'), "deviceid"},
        {"/friend/asklife/received/v1.0", "userid=1%20OR%201%3D1" + session, "userid"},
        {"/friend/asklife/received/v1.0", "userid=-1" + session, "userid"},
        {"/friend/asklife/received/v1.0", "userid=99999999999" + session, "userid"},
        {"/friend/givelife/accept/v1.0", "fuids=[1);DELETE FROM life_gifts;--]&" + me, "fuids"},
        {"/friend/givelife/accept/v1.0", "fuids=[1,,2]&" + me, "fuids"},
        {"/friend/givelife/accept/v1.0", "fuids=[0]&" + me, "fuids"},
        {"/friend/givelife/accept/v1.0", "fuids=[4294967296]&" + me, "fuids"},
        {"/friend/givelife/v1.0", me, "fuids"},
        {"/friend/asklife/v1.0", "fbuids=[18446744073709551616]&" + me, "fbuids"},
        {"/friend/asklife/v1.0", "fbuids=[1&" + me, "fbuids"},
        {"/friend/bind/facebook/v1.0", "facebookuid=abc&accesstoken=t&fbuids=[]&" + me,
         "facebookuid"},
        {"/friend/bind/facebook/v1.0", "facebookuid=5&fbuids=[]&" + me, "accesstoken"},
        {"/user/iospush/create/v1.0", "token=%FF&" + me, "token"},
    };
    for (const Case& c : cases) {
        Reply reply = client_->post(c.path, c.body);
        EXPECT_EQ(reply.status(), 0) << c.path << " " << c.body.substr(0, 60);
        // Accepts any 4xx: the exact code is left open, but a 5xx or a dropped connection (http 0)
        // fails.
        EXPECT_EQ(reply.http / 100, 4) << c.path << " " << c.body.substr(0, 60);
        EXPECT_NE(reply.message().find(c.field), std::string::npos)
            << c.path << ": " << reply.message();
    }
    // Nothing of it reached the tables, and the session still works.
    EXPECT_EQ(server_->database().query("SELECT COUNT(*) FROM users"), "1");
    EXPECT_EQ(client_->call("/friend/givelife/list/v1.0", alice).status(), 1);
}

TEST_P(HostileInputTest, BadBodiesAndPathsAreAnsweredNotDropped) {
    Player alice = client_->login("device-a", "Alice");
    // The body type is judged by its Content-Type header, so JSON is turned away even on a known
    // path.
    Reply json = client_->post("/friend/givelife/list/v1.0", "{\"userid\":1}", "application/json");
    EXPECT_EQ(json.http, 415);
    EXPECT_EQ(json.status(), 0);
    Reply unknown = client_->post("/user/logout/v1.0", GameClient::common(alice));
    EXPECT_EQ(unknown.http, 404);
    EXPECT_EQ(unknown.status(), 0);
    // The path exists but was asked with the wrong method, which must give 405 and not 404.
    Reply asGet = client_->get("/user/login/v1.0?deviceid=x");
    EXPECT_EQ(asGet.http, 405);
    // Over the body limit (256 KiB by default): refused before it is read.
    Reply huge =
        client_->call("/friend/asklife/v1.0", alice, "fbuids=[" + std::string(300000, '1') + "]");
    // 300000 digits exceed the 262144 bytes of the limit.
    EXPECT_EQ(huge.http, 413);
    EXPECT_EQ(huge.status(), 0);
    // A binary body is a form with nonsense fields: a clear refusal.
    Reply binary =
        client_->post("/friend/givelife/list/v1.0", std::string("\x00\xff\x01=\x02&&==", 8));
    EXPECT_EQ(binary.status(), 0);
    // The same client and session still work after all the refusals above.
    EXPECT_EQ(client_->call("/friend/givelife/list/v1.0", alice).status(), 1);
}

// Runs each test of the suite once per backend; a TEST_P without an instantiation would not run at
// all.
INSTANTIATE_TEST_SUITE_P(Backends, HostileInputTest, ::testing::Values("sqlite", "postgresql"),
                         backendName);

}  // namespace
