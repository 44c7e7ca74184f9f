/*
 * Turns the requests of the lives exchange into GameStore calls and their outcomes into answers.
 * The requests that name players first read an id list, and a list that cannot be read is answered
 * with 400 before the store is touched. The daily limits come from the settings but are enforced
 * in the store, whose LimitReached becomes 429 here. The two list requests need only the player's
 * uid and share friendList.
 */
#include "gameserver/service/LivesHandler.h"

#include <limits>

#include "gameserver/service/FieldReader.h"

namespace gameserver {
namespace {

// Upper bound asked of fields.ids for player ids. It fits in 32 bits, which is what lets narrowed
// convert the ids without cutting them.
constexpr std::uint64_t maxUid = std::numeric_limits<std::int32_t>::max();

ProtocolAnswer friendList(const StoreOutcome<std::vector<FriendRecord>>& found) {
    if (!found.ok()) {
        return ProtocolAnswer::unavailable();
    }
    ProtocolAnswer answer = ProtocolAnswer::success();
    // Set to an array at once, so that a player with no entries gets an empty list instead of
    // null.
    Json::Value& friends = answer.body["FRIENDS"] = Json::Value(Json::arrayValue);
    for (const FriendRecord& record : found.value) {
        Json::Value entry(Json::objectValue);
        entry["UID"] = record.uid;
        entry["NICKNAME"] = record.nickname;
        entry["FACEBOOK_UID"] = Json::UInt64(record.facebookUid);
        friends.append(entry);
    }
    return answer;
}

std::vector<std::uint32_t> narrowed(const std::vector<std::uint64_t>& ids) {
    return {ids.begin(), ids.end()};
}

// Call only with a status other than Ok: whatever is not LimitReached is reported as unavailable.
ProtocolAnswer limitOrUnavailable(StoreStatus status, const char* limitMessage) {
    if (status == StoreStatus::LimitReached) {
        return ProtocolAnswer::failure(429, limitMessage);
    }
    return ProtocolAnswer::unavailable();
}

}  // namespace

ProtocolAnswer LivesHandler::askLife(const RequestContext& request) {
    FieldReader fields(request.form);
    auto facebookUids = fields.ids("fbuids", std::numeric_limits<std::uint64_t>::max());
    if (!facebookUids) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    // The store passes over ids that are not friends of the player, so a list without a single
    // friend still answers success.
    StoreOutcome<int> asked =
        store_.askLives(request.uid, *facebookUids, request.now, settings_.maxAsksPerDay);
    if (!asked.ok()) {
        return limitOrUnavailable(asked.status, "you have asked for as many lives as a day allows");
    }
    return ProtocolAnswer::success();
}

ProtocolAnswer LivesHandler::giveLife(const RequestContext& request) {
    FieldReader fields(request.form);
    auto uids = fields.ids("fuids", maxUid);
    if (!uids) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    StoreOutcome<int> given =
        store_.giveLives(request.uid, narrowed(*uids), request.now, settings_.maxGiftsPerDay);
    if (!given.ok()) {
        return limitOrUnavailable(given.status, "you have sent as many lives as a day allows");
    }
    return ProtocolAnswer::success();
}

ProtocolAnswer LivesHandler::acceptGifts(const RequestContext& request) {
    FieldReader fields(request.form);
    auto uids = fields.ids("fuids", maxUid);
    if (!uids) {
        return ProtocolAnswer::failure(400, fields.error());
    }
    StoreOutcome<int> accepted = store_.acceptGifts(request.uid, narrowed(*uids), request.now);
    if (!accepted.ok()) {
        return ProtocolAnswer::unavailable();
    }
    ProtocolAnswer answer = ProtocolAnswer::success();
    // The number of gifts accepted, not of friends named: two gifts from one friend and one from
    // another give 3, and a repeated request gives 0.
    answer.body["SUCCESS"] = accepted.value;
    return answer;
}

ProtocolAnswer LivesHandler::receivedAsks(const RequestContext& request) {
    return friendList(store_.askers(request.uid));
}

ProtocolAnswer LivesHandler::pendingGifts(const RequestContext& request) {
    return friendList(store_.pendingGivers(request.uid));
}

}  // namespace gameserver
