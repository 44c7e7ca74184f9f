/*
 * A transform with a single request: login posts through the base class, progress goes straight to
 * the delegate, and the final body arrives through deliverAnswer.
 */
#pragma once

#include <string>

#include "server/data/BKDataSendLogin.h"
#include "server/net/BKInterfaceLoginDelegate.h"
#include "server/net/BKNetTransform.h"

// The login request. It never waits for a login itself.
class BKNetTransformLogin : public BKNetTransform {
public:
    // Ids need to be unique only within one transform, as each has its own registry.
    enum RequestId { kLogin = 0 };

    void login(const BKDataSendLogin& data);
    void cancelLogin() { cancelRequest(kLogin); }

    void progressDidChanged(SHSupports::SHHttpRequest* request) override;

    virtual BKInterfaceLoginDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceLoginDelegate* delegate) { delegate_ = delegate; }

private:
    bool hasDelegate() const override { return delegate_ != nullptr; }
    void deliverAnswer(int id, const std::string* body) override;

    // Not owned; it must be cleared before the object it points to goes away.
    BKInterfaceLoginDelegate* delegate_ = nullptr;
};
