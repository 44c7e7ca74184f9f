#pragma once

#include "server/data/BKDataRcvLifeAsk.h"
#include "server/net/BKInterfaceLife.h"

// The two friends' lives polls of the shared data: who asked this player for lives and who sent
// lives, every five minutes while they run. A poll that brings anyone stops both and posts
// "NOTIFICATION_LIFEAS"; failures keep the last lists and the polls running. Main thread only.
class BKFriendLivesPoll : public BKInterfaceLifeDelegate {
public:
    BKFriendLivesPoll();
    ~BKFriendLivesPoll() override;

    // Polls both at once, then asks every 300 s and looks for gifts every 300 s after 10 s.
    void StartLifeSchedule();
    void StopLifeSchedule();
    void CheckHaveLifeAsk();
    void CheckHaveLifeRcv();

    // The last successful answers.
    BKDataRcvLifeAsk& getLifeRequests() { return lifeRequests_; }
    BKDataRcvLifeAsk& getLifeReceives() { return lifeReceives_; }

    void lifeRequestsDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) override;
    void lifeReceivesDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) override;

private:
    // Keeps a successful answer; one that lists anyone ends the polling.
    void keepAnswer(const BKDataRcvLifeAsk& result, BKDataRcvLifeAsk& kept);

    BKInterfaceLife interface_;
    BKDataRcvLifeAsk lifeRequests_;
    BKDataRcvLifeAsk lifeReceives_;
};
