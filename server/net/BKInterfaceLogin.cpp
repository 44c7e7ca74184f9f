/*
 * Relays a login to its transform and passes progress and the answer back to whichever outer
 * delegate is set at that moment, naming itself as the sender.
 */
#include "server/net/BKInterfaceLogin.h"

BKInterfaceLogin::BKInterfaceLogin() {
    transform_.setDelegate(this);
}

void BKInterfaceLogin::login(const BKDataSendLogin& data) {
    if (delegate_) {
        transform_.login(data);
    }
}

void BKInterfaceLogin::loginProgressDidChanged(double progress, BKNetInterface*) {
    if (delegate_) {
        delegate_->loginProgressDidChanged(progress, this);
    }
}

void BKInterfaceLogin::loginDidFinished(const BKDataRcvLogin& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->loginDidFinished(result, this);
    }
}
