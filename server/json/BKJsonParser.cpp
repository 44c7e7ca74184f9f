/*
 * Turns the server's answer bodies into typed records. The parser of each answer first calls
 * parseResult, which fills the status and message and returns the parsed root, and then reads its
 * own members from that root by the server's keys. The helpers that take a JSON value instead of a
 * body fill nested records, so parseGame serves the login, the lives lists and the new friends
 * alike.
 */
#include "server/json/BKJsonParser.h"

#include "server/json/BKJsonRead.h"

namespace {

const Json::Value& at(const Json::Value& object, const char* name) {
    return BKJsonRead::member(object, name);
}

// Elements of an array member in order; anything but an array has none.
template <typename Visit>
void forEachElement(const Json::Value& array, Visit visit) {
    // An object also has a size, but jsoncpp allows access by index on arrays and null only, so
    // other types must stop here.
    if (!array.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        visit(array[i]);
    }
}

}  // namespace

Json::Value BKJsonParser::parseResult(std::string_view body, BKDataRcv& result) {
    Json::Value root;
    // On failure the status and message keep what the caller's record held, 0 and empty in a new
    // one, and the null root says that nothing was read.
    if (!BKJsonRead::parse(body, root)) {
        return Json::Value();
    }
    const Json::Value& envelope = at(root, "RESULT");
    result.status = static_cast<int>(BKJsonRead::asUnsigned(at(envelope, "STATUS")));
    result.message = BKJsonRead::asText(at(envelope, "MSG"));
    return root;
}

void BKJsonParser::parseLogin(std::string_view body, BKDataRcvLogin& result) {
    const Json::Value root = parseResult(body, result);
    // Going on with a null root would replace the record's defaults, such as the offer wall's
    // address, with empty values. The status is not looked at, so the members of a refused login
    // are read as well.
    if (root.isNull()) {
        return;
    }
    result.sessionId = BKJsonRead::asText(at(root, "SESSION_ID"));
    result.serverMaintain = BKJsonRead::asBool(at(root, "SERVER_MAINTAIN_FLAG"));
    result.coinOnSale = BKJsonRead::asBool(at(root, "COIN_SYS_ON_SALE_FLAG"));
    result.secondsPerLife = BKJsonRead::asUnsigned(at(root, "SYS_LIFETIME_CONF"));
    parseGame(at(root, "USER_GAMEINFO"), result.game);
    parseTapjoy(at(root, "SYS_TAPJOY_CONF_INFO"), result.tapjoy);
    parseCharboost(at(root, "SYS_CHARTBOOST_CONF"), result.charboost);
    parseAppVersion(at(root, "SYS_APP_VERSION_INFO"), result.appVersion);
}

void BKJsonParser::parseGame(const Json::Value& value, BKDataGame& game) {
    game.uid = BKJsonRead::asUnsigned(at(value, "UID"));
    game.nick = BKJsonRead::asText(at(value, "NICKNAME"));
}

void BKJsonParser::parseTapjoy(const Json::Value& value, BKDataTapjoy& tapjoy) {
    tapjoy.url = BKJsonRead::asText(at(value, "URL"));
    tapjoy.switchOn = BKJsonRead::asBool(at(value, "ON_FLAG"));
    // The server sends a percentage.
    tapjoy.probability = BKJsonRead::asFloat(at(value, "RATE")) / 100.0f;
}

// No build defaults are passed here, unlike in BKDataCharboost's own deserialize, so a missing
// CLICK_NUM reads as 0 and not as 1.
void BKJsonParser::parseCharboost(const Json::Value& value, BKDataCharboost& charboost) {
    charboost.switches = BKJsonRead::asUnsigned(at(value, "CLICK_NUM"));
    charboost.frozenSwitches = BKJsonRead::asFloat(at(value, "CLICK_TIME"));
}

void BKJsonParser::parseAppVersion(const Json::Value& value, BKDataAppVersion& version) {
    version.forceUpdate = BKJsonRead::asBool(at(value, "FUP"));
    version.needUpdate = BKJsonRead::asBool(at(value, "NEED_UP"));
    version.version = BKJsonRead::asText(at(value, "VERSION"));
    version.downloadURL = BKJsonRead::asText(at(value, "DL_URL"));
    version.deviceType = BKJsonRead::asUnsigned(at(value, "DEVICE_TYPE"));
}

void BKJsonParser::parseLifeAsk(std::string_view body, BKDataRcvLifeAsk& result) {
    const Json::Value root = parseResult(body, result);
    // Friends are added after those the record already holds, so a fresh list needs a fresh
    // record.
    forEachElement(at(root, "FRIENDS"), [&result](const Json::Value& element) {
        BKDataLifeMessage message;
        // The message is itself a BKDataGame, so the shared helper fills its uid and nick; the
        // Facebook id is read apart, in 64 bits.
        parseGame(element, message);
        message.facebookUid = BKJsonRead::asUnsigned64(at(element, "FACEBOOK_UID"));
        result.friends.push_back(message);
    });
}

void BKJsonParser::parseLifeConfirms(std::string_view body, BKDataRcvLifeConfirms& result) {
    const Json::Value root = parseResult(body, result);
    // Read whatever the status says; a missing count gives 0.
    result.success = BKJsonRead::asUnsigned(at(root, "SUCCESS"));
}

void BKJsonParser::parseBindFacebook(std::string_view body, BKDataRcvBindFacebook& result) {
    const Json::Value root = parseResult(body, result);
    // Appends as parseLifeAsk does, keeping the server's order.
    forEachElement(at(root, "NEW_FRIENDS"), [&result](const Json::Value& element) {
        BKDataGame game;
        parseGame(element, game);
        result.newFriends.push_back(game);
    });
}
