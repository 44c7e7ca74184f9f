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
    void answer(SHSupports::SHHttpRequest* request, bool succeeded);

    engine::RefPtr<engine::Dictionary> registry_;
    // Registered requests held back until a login answers, with what they were made from.
    struct Waiting {
        std::string extra;
        BKDataSend data;
    };
    std::map<int, Waiting> waiting_;
};
