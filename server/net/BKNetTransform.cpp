/*
 * Runs a feature's requests from creation to answer. post stores the request in registry_ and its
 * ingredients in pending_ under the same id, then sends it or holds it back and starts a login.
 * The logged-in notification leads to sendAllRequests, which rebuilds the held bodies with the new
 * user id and session. Finished and failed transfers meet in answer, which either renews a refused
 * request once or removes it and calls the subclass's deliverAnswer.
 */
#include "server/net/BKNetTransform.h"

#include <utility>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "server/BKDataShare.h"
#include "server/net/BKNetWrapper.h"

namespace {

constexpr const char* kLoggedIn = "NOTIFICATION_LOGGED_IN";
// The game server's answer to a request whose session is not the player's current login.
constexpr long kSessionRefused = 401;

}  // namespace

BKNetTransform::BKNetTransform() : registry_(engine::Dictionary::create()) {}

BKNetTransform::~BKNetTransform() {
    // The subclass part is already gone here, so no callback may reach its virtual methods;
    // cancelling detaches each request first.
    cancelAllRequests();
    unRegisterLoggedInNotification();
}

void BKNetTransform::addRequest(int id, SHSupports::SHHttpRequest* request) {
    registry_->setObject(request, static_cast<std::intptr_t>(id));
}

void BKNetTransform::removeRequest(int id) {
    registry_->removeObjectForKey(static_cast<std::intptr_t>(id));
    // Both containers are cleared together, since a leftover entry in either would describe a
    // request the other no longer knows.
    pending_.erase(id);
}

void BKNetTransform::cancelRequest(int id) {
    auto* request = static_cast<SHSupports::SHHttpRequest*>(
        registry_->objectForKey(static_cast<std::intptr_t>(id)));
    if (!request) {
        return;
    }
    // The delegate goes first so that cancelling cannot call back into this transform.
    request->setDelegate(nullptr);
    request->cancelRequest();
    removeRequest(id);
}

void BKNetTransform::cancelAllRequests() {
    pending_.clear();
    for (const engine::Dictionary::Entry& entry : registry_->entries()) {
        auto* request = static_cast<SHSupports::SHHttpRequest*>(entry.value.get());
        request->setDelegate(nullptr);
        request->cancelRequest();
    }
    registry_->removeAllObjects();
}

void BKNetTransform::sendAllRequests() {
    // Only requests held back go out: one already sent whose worker has just ended but whose
    // answer is not yet delivered would otherwise start a second transfer. A request that
    // cannot start answers at once and leaves the registry, so the ones to send are taken first.
    // They go out as the player the login made known, not as the nobody they were made for.
    const BKDataRcvLogin& login = BKDataShare::shareData()->getLoginData();
    std::vector<engine::RefPtr<SHSupports::SHHttpRequest>> sending;
    for (auto& [id, pending] : pending_) {
        auto* request = static_cast<SHSupports::SHHttpRequest*>(
            registry_->objectForKey(static_cast<std::intptr_t>(id)));
        if (!pending.heldBack || !request) {
            continue;
        }
        pending.heldBack = false;
        pending.data.userid = static_cast<int>(login.game.uid);
        pending.data.sessionid = login.sessionId;
        request->setPostData(BKNetWrapper::postBody(pending.extra, pending.data));
        sending.emplace_back(request);
    }
    for (const auto& request : sending) {
        request->sendRequest();
    }
}

void BKNetTransform::registerLoggedInNotification() {
    engine::NotificationCenter::getInstance().addObserver(
        this, kLoggedIn, [this](engine::Ref* object) { didReceiveLoggedInNotification(object); });
}

void BKNetTransform::unRegisterLoggedInNotification() {
    engine::NotificationCenter::getInstance().removeObserver(this, kLoggedIn);
}

void BKNetTransform::didReceiveLoggedInNotification(engine::Ref*) {
    sendAllRequests();
}

void BKNetTransform::requestDidFinished(SHSupports::SHHttpRequest* request) {
    answer(request, true);
}

void BKNetTransform::requestDidFailed(SHSupports::SHHttpRequest* request) {
    answer(request, false);
}

void BKNetTransform::post(int id, const char* path, const std::string& extra,
                          const BKDataSend& data, bool waitsForLogin) {
    // Comes before the delegate check, so a post without a delegate still cancels the earlier
    // request of this id.
    cancelRequest(id);
    if (!hasDelegate()) {
        return;
    }
    SHSupports::SHHttpRequest* request =
        BKNetWrapper::createPostRequest(path, data, extra, this, id);
    if (!request) {
        return;
    }
    addRequest(id, request);
    // References into a std::map survive other insertions, so pending stays usable while the login
    // below is started.
    Pending& pending = pending_[id] = Pending{path, extra, data, waitsForLogin, false, false};
    if (waitsForLogin && BKDataShare::shareData()->isNeedLogin()) {
        holdBackForLogin(pending);
        return;
    }
    request->sendRequest();
}

void BKNetTransform::holdBackForLogin(Pending& pending) {
    // The flag and the observer are set before login is called, so a notification that comes
    // during that call still finds this request.
    pending.heldBack = true;
    registerLoggedInNotification();
    BKDataShare::shareData()->login();
}

bool BKNetTransform::renewAfterLogin(int id) {
    auto found = pending_.find(id);
    // The renewed flag limits this to one retry: a first 401 makes a new request, a second 401
    // returns false and is delivered as the answer.
    if (found == pending_.end() || !found->second.waitsForLogin || found->second.renewed) {
        return false;
    }
    Pending& pending = found->second;
    // Made with the old user and session; sendAllRequests replaces the body before it is sent.
    SHSupports::SHHttpRequest* request =
        BKNetWrapper::createPostRequest(pending.path, pending.data, pending.extra, this, id);
    if (!request) {
        return false;
    }
    pending.renewed = true;
    // Replaces the refused request, which the caller still holds.
    registry_->setObject(request, static_cast<std::intptr_t>(id));
    holdBackForLogin(pending);
    return true;
}

void BKNetTransform::answer(SHSupports::SHHttpRequest* request, bool succeeded) {
    // Removal or replacement in the registry may drop the last other reference, yet the response
    // is still read below.
    const engine::RefPtr<SHSupports::SHHttpRequest> keep(request);
    const int id = request->getRequestTag();
    if (request->getResponse().httpStatus == kSessionRefused && renewAfterLogin(id)) {
        return;
    }
    // Removed before delivery so that the delegate can post the same id again from its callback
    // without the new request being erased here.
    removeRequest(id);
    // Subclasses use their delegate unchecked in deliverAnswer and depend on this test.
    if (!hasDelegate()) {
        return;
    }
    deliverAnswer(id, succeeded ? &request->getResponse().data : nullptr);
}
