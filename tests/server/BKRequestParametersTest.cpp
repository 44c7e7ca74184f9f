/*
 * Compares the text of requests with exact expected strings: parameter order, percent-encoding,
 * and how bodies and addresses are put together. BKRequestParameters turns each data object into
 * text, and BKNetWrapper::postBody puts a request's own parameters ahead of the common ones.
 * Nothing is sent, so no server is needed. The one piece of shared state is the base address,
 * which the last test changes and puts back.
 */
#include "server/net/BKRequestParameters.h"

#include <gtest/gtest.h>

#include <string>

#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"

namespace {

// User 42 and language "en" are fixed here, so the expected strings below depend on them.
BKDataSend common(const std::string& version, const std::string& session = "") {
    BKDataSend data;
    data.userid = 42;
    data.sessionid = session;
    data.version = version;
    data.lang = "en";
    return data;
}

TEST(BKRequestParametersTest, CommonParametersAreEncodedEvenWhereAValueCouldAddAParameter) {
    EXPECT_EQ(BKRequestParameters::common(common("1.0 beta", "ab12")),
              "lang=en&devicetype=2&userid=42&sessionid=ab12&version=1.0%20beta");
    // An '&' or '=' inside a value must leave as %26 or %3D. Unencoded, "x&userid=1" would end the
    // session value and add a second userid.
    BKDataSend hostile = common("1.0", "x&userid=1");
    hostile.lang = "zh-Hans&devicetype=9";
    hostile.userid = -7;
    EXPECT_EQ(BKRequestParameters::common(hostile),
              "lang=zh-Hans%26devicetype%3D9&devicetype=2&userid=-7&sessionid=x%26userid%3D1"
              "&version=1.0");
}

TEST(BKRequestParametersTest, TheBodyIsTheCommonParametersAloneWithoutExtraOnes) {
    const BKDataSend data = common("1.0");
    const std::string commonText = BKRequestParameters::common(data);
    // With no parameters of its own the body must not start with a stray '&'.
    EXPECT_EQ(BKNetWrapper::postBody("", data), commonText);
    EXPECT_EQ(BKNetWrapper::postBody("a=1", data), "a=1&" + commonText);
}

TEST(BKRequestParametersTest, LongValuesGoOutWhole) {
    BKDataSendAskLife ask;
    ask.version = "1.0";
    // 20000 ids of 15 digits, each with one character before it, and the closing bracket make
    // 320001 characters. Encoding turns each bracket and comma into three, so the value reaches
    // 360003, far above the size checked below.
    for (int id = 0; id < 20000; ++id) {
        ask.ids += (id ? "," : "[") + std::to_string(100000000000000 + id);
    }
    ask.ids += "]";
    const std::string body = BKNetWrapper::postBody(BKRequestParameters::askLife(ask), ask);
    EXPECT_GT(body.size(), 102400u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the long body.
    EXPECT_EQ(body.rfind("fbuids=%5B100000000000000%2C100000000000001%2C", 0), 0u);
    EXPECT_TRUE(body.ends_with("&version=1.0"));
    // The last id, its closing bracket and the next parameter standing together show that the end
    // of the list was not cut off.
    EXPECT_NE(body.find("100000000019999%5D&lang="), std::string::npos);
}

TEST(BKRequestParametersTest, EachRequestNamesItsOwnParameters) {
    BKDataSendLogin login;
    login.country = "DE";
    login.deviceid = "id 1";
    login.mac = "00:1a:2b";
    // The "ë" is two bytes in UTF-8 and so becomes two escapes, %C3%AB.
    login.nickname = "Zoë's PC";
    EXPECT_EQ(BKRequestParameters::login(login),
              "country=DE&deviceid=id%201&mac=00%3A1a%3A2b&nickname=Zo%C3%AB%27s%20PC");

    BKDataSendAskLife friends;
    friends.ids = CJsonSerializer::compactText(CJsonSerializer::serialize({7, 9}));
    // The %0A is the line feed that compactText puts at the end; the list written by hand below
    // has none.
    EXPECT_EQ(BKRequestParameters::friendIds(friends), "fuids=%5B7%2C9%5D%0A");
    friends.ids = "[100001234567890,4294967296]";
    EXPECT_EQ(BKRequestParameters::askLife(friends), "fbuids=%5B100001234567890%2C4294967296%5D");

    BKDataSendUploadToken token;
    // A bare '+' would be read as a space in form data, so it has to go out as %2B.
    token.token = "a+b/c=";
    token.deviceid = "dev";
    EXPECT_EQ(BKRequestParameters::uploadToken(token), "token=a%2Bb%2Fc%3D&deviceid=dev");

    BKDataSendBindFacebook bind;
    bind.fillData("100001234567890", "Ana B", "EAAB&x=1", 1400000000.5, {});
    EXPECT_EQ(bind.fbuids, "[]");
    DDFBFriend one;
    one.uid = "1";
    DDFBFriend two;
    two.uid = "2";
    bind.fbuids = BKDataSendBindFacebook::friendIds({one, two});
    // The date is written with six decimals, and the friends' text ids appear in the list as
    // numbers without quotes.
    EXPECT_EQ(BKRequestParameters::bindFacebook(bind),
              "facebookuid=100001234567890&accesstoken=EAAB%26x%3D1"
              "&expirationdate=1400000000.500000&fbuids=%5B1%2C2%5D&nickname=Ana%20B");
}

TEST(BKRequestParametersTest, AddressesJoinTheBaseAndThePath) {
    // The base address outlives this test, so it is restored at the end. The checks are EXPECTs,
    // which carry on after a failure and so still reach that line.
    const std::string previous = BKNetWrapper::getBaseURL();
    BKNetWrapper::setBaseURL("http://127.0.0.1:9000");
    EXPECT_EQ(BKNetWrapper::requestURL("/user/login/v1.0"),
              "http://127.0.0.1:9000//user/login/v1.0");
    const BKDataSend data = common("1.0");
    const std::string commonText = BKRequestParameters::common(data);
    // The separator depends on the path: '?' when it has no query, '&' after an existing one, and
    // nothing when it already ends in '?'.
    EXPECT_EQ(BKNetWrapper::getURL("/a", data), "http://127.0.0.1:9000//a?" + commonText);
    EXPECT_EQ(BKNetWrapper::getURL("/a?b=1", data), "http://127.0.0.1:9000//a?b=1&" + commonText);
    EXPECT_EQ(BKNetWrapper::getURL("/a?", data), "http://127.0.0.1:9000//a?" + commonText);
    BKNetWrapper::setBaseURL(previous);
}

}  // namespace
