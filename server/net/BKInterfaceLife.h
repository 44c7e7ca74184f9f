#pragma once

#include "server/net/BKInterfaceLifeDelegate.h"
#include "server/net/BKNetInterface.h"
#include "server/net/BKNetTransformLife.h"

// The friends' lives exchange for one holder (the shared data's polls, a dialog). Requests go
// out only while an outer delegate is set, and their answers reach it with this interface as
// the second argument. Destroying the interface cancels its requests.
class BKInterfaceLife : public BKNetInterface, public BKInterfaceLifeDelegate {
public:
    BKInterfaceLife();

    void askLife(const BKDataSendAskLife& data);
    void sendLife(const BKDataSendAskLife& data);
    void confirmLife(const BKDataSendAskLife& data);
    void lifeRequests(const BKDataSend& data);
    void lifeReceives(const BKDataSend& data);
    void cancelAskLife() { transform_.cancelAskLife(); }
    void cancelSendLife() { transform_.cancelSendLife(); }
    void cancelConfirmLife() { transform_.cancelConfirmLife(); }
    void cancelLifeRequests() { transform_.cancelLifeRequests(); }
    void cancelLifeReceives() { transform_.cancelLifeReceives(); }

    virtual BKInterfaceLifeDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceLifeDelegate* delegate) { delegate_ = delegate; }

    void askLifeDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) override;
    void lifeRequestsDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) override;
    void lifeReceivesDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) override;

private:
    BKNetTransformLife transform_;
    BKInterfaceLifeDelegate* delegate_ = nullptr;
};
