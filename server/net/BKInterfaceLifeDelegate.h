#pragma once

#include "server/data/BKDataRcv.h"
#include "server/data/BKDataRcvLifeAsk.h"
#include "server/data/BKDataRcvLifeConfirms.h"

class BKNetInterface;

// Answers of the lives requests; each arrives once per request sent, with status 1 on success.
class BKInterfaceLifeDelegate {
public:
    virtual ~BKInterfaceLifeDelegate() = default;
    virtual void askLifeDidFinish(const BKDataRcv&, BKNetInterface*) {}
    virtual void sendLifeDidFinish(const BKDataRcv&, BKNetInterface*) {}
    virtual void confirmLifeDidFinish(const BKDataRcvLifeConfirms&, BKNetInterface*) {}
    virtual void lifeRequestsDidFinish(const BKDataRcvLifeAsk&, BKNetInterface*) {}
    virtual void lifeReceivesDidFinish(const BKDataRcvLifeAsk&, BKNetInterface*) {}
};
