#pragma once

#include <map>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "server/data/BKDataSend.h"
#include "support/http/SHHttpRequest.h"

// The requests of one feature: at most one of each kind in flight, held back until the player
// is logged in where the kind needs it, and their answers handed to the feature's delegate.
// When the server refuses the session of such a request (it answers 401: another login took
// over, or the session was never issued in this run), the player logs in again and the request
// goes out once more as that login's player; its second answer is the one delivered.
// Destroying a transform cancels its requests without callbacks. Main thread only.
class BKNetTransform : public engine::Ref, public SHSupports::SHHttpRequestDelegate {
public:
    ~BKNetTransform() override;

    // The registry retains what it holds.
    void addRequest(int id, SHSupports::SHHttpRequest* request);
    void removeRequest(int id);
    // No callback follows for a cancelled request.
    void cancelRequest(int id);
    void cancelAllRequests();
    // Sends the requests held back for a login, as the player now logged in.
    void sendAllRequests();

    void registerLoggedInNotification();
    void unRegisterLoggedInNotification();
    void didReceiveLoggedInNotification(engine::Ref* object);

    void requestDidFinished(SHSupports::SHHttpRequest* request) override;
    void requestDidFailed(SHSupports::SHHttpRequest* request) override;

protected:
    BKNetTransform();

    // Replaces the request of this id: frames a POST of the extra and common parameters,
    // registers it and sends it now, or once a login has answered when the kind waits for one
    // and no user id is known. Nothing is sent while the feature has no delegate.
    void post(int id, const char* path, const std::string& extra, const BKDataSend& data,
              bool waitsForLogin);

    virtual bool hasDelegate() const = 0;
    // The answer to the request of this id; body is null when the transfer failed.
    virtual void deliverAnswer(int id, const std::string* body) = 0;

private:
    // What a registered request was made from, so that it can go out again as another login.
    struct Pending {
        const char* path = "";
        std::string extra;
        BKDataSend data;
        bool waitsForLogin = false;
        // Registered but not sent until a login answers.
        bool heldBack = false;
        // Already sent again after the server refused its session.
        bool renewed = false;
    };

    void answer(SHSupports::SHHttpRequest* request, bool succeeded);
    void holdBackForLogin(Pending& pending);
    // A fresh request for a refused one, sent after a new login; false when none could be made.
    bool renewAfterLogin(int id);

    engine::RefPtr<engine::Dictionary> registry_;
    std::map<int, Pending> pending_;
};
