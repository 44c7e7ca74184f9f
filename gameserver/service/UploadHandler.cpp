/*
 * Stores a player's push token and binds a Facebook account to the player. Both requests read
 * their fields in a chain in which the first failure leaves the rest empty and yields a 400. The
 * binding must pass the verifier before the store changes anything, because it takes the Facebook
 * id away from another player who holds it.
 */
#include "gameserver/service/UploadHandler.h"

#include <limits>

#include "gameserver/service/FieldReader.h"

namespace gameserver {
namespace {

constexpr std::size_t maxTokenBytes = 4096;
constexpr std::size_t maxDeviceIdBytes = 256;
constexpr std::size_t maxNicknameBytes = 256;

}  // namespace

ProtocolAnswer UploadHandler::pushToken(const RequestContext& request) {
    FieldReader fields(request.form);
    auto token = fields.text("token", maxTokenBytes, true);
    auto deviceId = token ? fields.text("deviceid", maxDeviceIdBytes, false) : std::nullopt;
    if (!deviceId) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    if (store_.savePushToken(request.uid, *token, *deviceId) != StoreStatus::Ok) {
        return ProtocolAnswer::unavailable();
    }
    return ProtocolAnswer::success();
}

ProtocolAnswer UploadHandler::bindFacebook(const RequestContext& request) {
    FieldReader fields(request.form);
    // Facebook ids use the whole unsigned 64-bit range, unlike player ids.
    constexpr std::uint64_t anyUid = std::numeric_limits<std::uint64_t>::max();
    auto facebookUid = fields.number("facebookuid", anyUid);
    auto token = facebookUid ? fields.text("accesstoken", maxTokenBytes, true) : std::nullopt;
    auto nickname = token ? fields.text("nickname", maxNicknameBytes, false) : std::nullopt;
    auto friends = nickname ? fields.ids("fbuids", anyUid) : std::nullopt;
    if (!friends) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    // Asked before bindFacebook opens its transaction, so no database session waits for the
    // network. Refused is final for this token (403), while Unavailable invites another try (503).
    switch (verifier_.verify(*facebookUid, *token)) {
        case FacebookVerifier::Verdict::Accepted:
            break;
        case FacebookVerifier::Verdict::Refused:
            return ProtocolAnswer::failure(403, "Facebook does not confirm this access token");
        case FacebookVerifier::Verdict::Unavailable:
            return ProtocolAnswer::failure(503, "Facebook cannot be reached; please try again");
    }
    // The outcome holds only the players linked by this call, so repeating the same binding
    // normally answers with an empty NEW_FRIENDS list.
    StoreOutcome<std::vector<PlayerRecord>> bound =
        store_.bindFacebook(request.uid, *facebookUid, *nickname, *friends, request.now);
    if (!bound.ok()) {
        return ProtocolAnswer::unavailable();
    }
    ProtocolAnswer answer = ProtocolAnswer::success();
    Json::Value& newFriends = answer.body["NEW_FRIENDS"] = Json::Value(Json::arrayValue);
    for (const PlayerRecord& player : bound.value) {
        Json::Value entry(Json::objectValue);
        entry["UID"] = player.uid;
        entry["NICKNAME"] = player.nickname;
        newFriends.append(entry);
    }
    return answer;
}

}  // namespace gameserver
