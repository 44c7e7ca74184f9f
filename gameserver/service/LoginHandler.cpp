/*
 * Logs a device in: checks the form fields, makes a session id, has the store find or create the
 * account, and answers with the player and the settings. The plain session id goes to the client
 * while the store receives its digest, so both must come from the same newSessionId call.
 */
#include "gameserver/service/LoginHandler.h"

#include <charconv>

#include "gameserver/service/FieldReader.h"
#include "gameserver/service/SessionTokens.h"
#include "gameserver/service/VersionOffer.h"

namespace gameserver {
namespace {

constexpr std::size_t maxDeviceIdBytes = 256;
constexpr std::size_t maxNicknameBytes = 256;
constexpr std::size_t maxCountryBytes = 16;
constexpr std::size_t maxVersionBytes = 64;

// A missing devicetype, or one that does not start with a number, leaves the 0; "2x" gives 2.
int deviceTypeOf(const FormFields& form) {
    std::string text = form.find("devicetype").value_or(std::string());
    int type = 0;
    std::from_chars(text.data(), text.data() + text.size(), type);
    return type;
}

}  // namespace

ProtocolAnswer LoginHandler::handle(const RequestContext& request) {
    FieldReader fields(request.form);
    // Each field is read only when the one before it was accepted, so the first failure ends as an
    // empty version and one test covers all four.
    auto deviceId = fields.text("deviceid", maxDeviceIdBytes, true);
    auto nickname = deviceId ? fields.text("nickname", maxNicknameBytes, false) : std::nullopt;
    auto country = nickname ? fields.text("country", maxCountryBytes, false) : std::nullopt;
    auto version = country ? fields.text("version", maxVersionBytes, false) : std::nullopt;
    if (!version) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    // Made before the store is called, so a failing random source leaves the account and its
    // current session as they were.
    std::string sessionId = SessionTokens::newSessionId();
    if (sessionId.empty()) {
        return ProtocolAnswer::failure(503, "the server cannot make a session now; try again");
    }
    StoreOutcome<PlayerRecord> player =
        store_.login(*deviceId, *nickname, *country, SessionTokens::digest(sessionId), request.now);
    if (!player.ok()) {
        return ProtocolAnswer::unavailable();
    }
    ProtocolAnswer answer = ProtocolAnswer::success();
    Json::Value& body = answer.body;
    body["SESSION_ID"] = sessionId;
    body["SERVER_MAINTAIN_FLAG"] = settings_.maintenance;
    body["COIN_SYS_ON_SALE_FLAG"] = settings_.coinSale;
    body["SYS_LIFETIME_CONF"] = settings_.secondsPerLife;
    body["USER_GAMEINFO"]["UID"] = player.value.uid;
    // Taken from the stored record, since an existing account keeps its nickname whatever this
    // form says.
    body["USER_GAMEINFO"]["NICKNAME"] = player.value.nickname;
    body["SYS_TAPJOY_CONF_INFO"]["URL"] = settings_.offerWallUrl;
    body["SYS_TAPJOY_CONF_INFO"]["ON_FLAG"] = settings_.offerWallOn;
    body["SYS_TAPJOY_CONF_INFO"]["RATE"] = settings_.offerWallRatePercent;
    body["SYS_CHARTBOOST_CONF"]["CLICK_NUM"] = settings_.interstitialGames;
    body["SYS_CHARTBOOST_CONF"]["CLICK_TIME"] = settings_.interstitialSeconds;
    body["SYS_APP_VERSION_INFO"] =
        VersionOffer::forClient(settings_, *version, deviceTypeOf(request.form));
    return answer;
}

}  // namespace gameserver
