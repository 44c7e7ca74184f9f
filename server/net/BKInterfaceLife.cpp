/*
 * Sits between an outer delegate and the transform that does the network work. Requests pass down
 * to transform_, whose delegate is this object, and answers come back through the DidFinish
 * methods to the outer delegate. Both directions check delegate_, so clearing it stops new
 * requests and drops late answers, but does not cancel what is already under way.
 */
#include "server/net/BKInterfaceLife.h"

BKInterfaceLife::BKInterfaceLife() {
    // The transform therefore has a delegate from the start, and the outer one can be set or
    // swapped at any time.
    transform_.setDelegate(this);
}

void BKInterfaceLife::askLife(const BKDataSendAskLife& data) {
    if (delegate_) {
        transform_.askLife(data);
    }
}

void BKInterfaceLife::sendLife(const BKDataSendAskLife& data) {
    if (delegate_) {
        transform_.sendLife(data);
    }
}

void BKInterfaceLife::confirmLife(const BKDataSendAskLife& data) {
    if (delegate_) {
        transform_.confirmLife(data);
    }
}

void BKInterfaceLife::lifeRequests(const BKDataSend& data) {
    if (delegate_) {
        transform_.lifeRequests(data);
    }
}

void BKInterfaceLife::lifeReceives(const BKDataSend& data) {
    if (delegate_) {
        transform_.lifeReceives(data);
    }
}

void BKInterfaceLife::askLifeDidFinish(const BKDataRcv& result, BKNetInterface*) {
    if (delegate_) {
        // The transform passes null as the interface; this puts in the object the holder knows.
        delegate_->askLifeDidFinish(result, this);
    }
}

void BKInterfaceLife::sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->sendLifeDidFinish(result, this);
    }
}

void BKInterfaceLife::confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->confirmLifeDidFinish(result, this);
    }
}

void BKInterfaceLife::lifeRequestsDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->lifeRequestsDidFinish(result, this);
    }
}

void BKInterfaceLife::lifeReceivesDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->lifeReceivesDidFinish(result, this);
    }
}
