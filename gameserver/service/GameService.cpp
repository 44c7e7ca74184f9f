/*
 * Takes a game request from raw body to answer: decode the form, check the session, then hand over
 * to the login, lives or uploads handler for the endpoint. Apart from login, no handler runs
 * before the store has confirmed the user's session. The clock is read once, so a request sees one
 * time throughout.
 */
#include "gameserver/service/GameService.h"

#include <limits>

#include "gameserver/service/FieldReader.h"
#include "gameserver/service/SessionTokens.h"

namespace gameserver {
namespace {

constexpr std::size_t maxSessionIdBytes = 128;

}  // namespace

GameService::GameService(const ServerSettings& settings, GameStore& store,
                         FacebookVerifier& verifier, Clock clock)
    : store_(store),
      clock_(std::move(clock)),
      login_(settings, store),
      lives_(settings, store),
      uploads_(store, verifier) {}

ProtocolAnswer GameService::handle(Endpoint endpoint, std::string_view body) {
    FormFields form = FormFields::decode(body);
    std::int64_t now = clock_();
    // Login goes ahead of the session check because it has no session to show yet; it passes 0 as
    // the user id.
    if (endpoint == Endpoint::Login) {
        return login_.handle({form, 0, now});
    }
    FieldReader fields(form);
    // The signed 32-bit maximum, 2147483647, makes the cast to uint32 below lossless.
    auto uid = fields.number("userid", std::numeric_limits<std::int32_t>::max());
    // Skipped when the user id failed, so the error text still names "userid".
    auto sessionId = uid ? fields.text("sessionid", maxSessionIdBytes, true) : std::nullopt;
    if (!sessionId) {
        return ProtocolAnswer::failure(401, fields.error() + "; log in first");
    }
    auto uid32 = static_cast<std::uint32_t>(*uid);
    switch (store_.checkSession(uid32, SessionTokens::digest(*sessionId))) {
        case SessionCheck::Valid:
            break;
        case SessionCheck::Invalid:
            return ProtocolAnswer::failure(
                401, "this session is not the current login of that user; log in again");
        // A store failure answers 503 rather than 401, so the client is not told to log in again
        // over a storage fault.
        case SessionCheck::Failed:
            return ProtocolAnswer::unavailable();
    }
    RequestContext request{form, uid32, now};
    switch (endpoint) {
        case Endpoint::AskLife:
            return lives_.askLife(request);
        case Endpoint::GiveLife:
            return lives_.giveLife(request);
        case Endpoint::AcceptLife:
            return lives_.acceptGifts(request);
        case Endpoint::AsksReceived:
            return lives_.receivedAsks(request);
        case Endpoint::GiftsPending:
            return lives_.pendingGifts(request);
        case Endpoint::PushToken:
            return uploads_.pushToken(request);
        case Endpoint::BindFacebook:
            return uploads_.bindFacebook(request);
        // Reached by endpoints that are not game requests, and only with a valid session.
        default:
            return ProtocolAnswer::failure(404, "no such request");
    }
}

}  // namespace gameserver
