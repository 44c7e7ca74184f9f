#pragma once

#include <string>

#include "server/data/BKDataSend.h"
#include "server/data/BKDataSendAskLife.h"
#include "server/net/BKInterfaceLifeDelegate.h"
#include "server/net/BKNetTransform.h"

// The five requests of the friends' lives exchange. Every one waits for a login.
class BKNetTransformLife : public BKNetTransform {
public:
    enum RequestId { kAskLife = 0, kSendLife, kConfirmLife, kLifeRequests, kLifeReceives };

    // Ask the Facebook friends in data.ids for a life.
    void askLife(const BKDataSendAskLife& data);
    // Give a life to each friend (game user ids) who asked.
    void sendLife(const BKDataSendAskLife& data);
    // Accept the lives these friends sent.
    void confirmLife(const BKDataSendAskLife& data);
    // Who asked this player for lives.
    void lifeRequests(const BKDataSend& data);
    // Who sent this player lives.
    void lifeReceives(const BKDataSend& data);

    void cancelAskLife() { cancelRequest(kAskLife); }
    void cancelSendLife() { cancelRequest(kSendLife); }
    void cancelConfirmLife() { cancelRequest(kConfirmLife); }
    void cancelLifeRequests() { cancelRequest(kLifeRequests); }
    void cancelLifeReceives() { cancelRequest(kLifeReceives); }

    virtual BKInterfaceLifeDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceLifeDelegate* delegate) { delegate_ = delegate; }

private:
    bool hasDelegate() const override { return delegate_ != nullptr; }
    void deliverAnswer(int id, const std::string* body) override;

    BKInterfaceLifeDelegate* delegate_ = nullptr;
};
