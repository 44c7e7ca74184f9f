#pragma once

#include "server/net/BKInterfaceLoginDelegate.h"
#include "server/net/BKNetInterface.h"
#include "server/net/BKNetTransformLogin.h"

// Logging in to the game server for one holder (the shared data). The login goes out only
// while an outer delegate is set.
class BKInterfaceLogin : public BKNetInterface, public BKInterfaceLoginDelegate {
public:
    BKInterfaceLogin();

    void login(const BKDataSendLogin& data);
    void cancelLogin() { transform_.cancelLogin(); }

    virtual BKInterfaceLoginDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceLoginDelegate* delegate) { delegate_ = delegate; }

    void loginProgressDidChanged(double progress, BKNetInterface*) override;
    void loginDidFinished(const BKDataRcvLogin& result, BKNetInterface*) override;

private:
    BKNetTransformLogin transform_;
    BKInterfaceLoginDelegate* delegate_ = nullptr;
};
