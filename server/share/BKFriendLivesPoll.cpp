/*
 * Fetches two lists through one interface, at once and then on two scheduler timers, and keeps
 * each successful answer in its own member. Both answers pass through keepAnswer, which decides
 * whether polling goes on. The timers' callbacks hold a pointer to this object, so they must be
 * removed before it dies.
 */
#include "server/share/BKFriendLivesPoll.h"

#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "server/data/BKDataSend.h"

namespace {

constexpr const char* kAskPoll = "CheckHaveLifeAsk";
constexpr const char* kReceivePoll = "CheckHaveLifeRcv";
// Sets the second timer off from the first, so that the two repeating polls do not fall due
// together.
constexpr float kReceiveDelaySeconds = 10.0f;
constexpr unsigned kSecondsPolling = 300;

engine::Scheduler& scheduler() {
    return engine::Director::getInstance().getScheduler();
}

}  // namespace

BKFriendLivesPoll::BKFriendLivesPoll() {
    interface_.setDelegate(this);
}

BKFriendLivesPoll::~BKFriendLivesPoll() {
    StopLifeSchedule();
}

void BKFriendLivesPoll::StartLifeSchedule() {
    CheckHaveLifeAsk();
    CheckHaveLifeRcv();
    const auto interval = static_cast<float>(kSecondsPolling);
    scheduler().schedule([this](float) { CheckHaveLifeAsk(); }, this, kAskPoll, interval);
    scheduler().schedule([this](float) { CheckHaveLifeRcv(); }, this, kReceivePoll, interval,
                         engine::Scheduler::kRepeatForever, kReceiveDelaySeconds);
}

// Removes only the timers, found by this object and their names. A request already sent is not
// cancelled, so its answer may still be kept and posted afterwards.
void BKFriendLivesPoll::StopLifeSchedule() {
    scheduler().unschedule(this, kAskPoll);
    scheduler().unschedule(this, kReceivePoll);
}

void BKFriendLivesPoll::CheckHaveLifeAsk() {
    BKDataSend data;
    data.fillData();
    interface_.setDelegate(this);
    interface_.lifeRequests(data);
}

void BKFriendLivesPoll::CheckHaveLifeRcv() {
    BKDataSend data;
    data.fillData();
    interface_.setDelegate(this);
    interface_.lifeReceives(data);
}

void BKFriendLivesPoll::lifeRequestsDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) {
    keepAnswer(result, lifeRequests_);
}

void BKFriendLivesPoll::lifeReceivesDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface*) {
    keepAnswer(result, lifeReceives_);
}

void BKFriendLivesPoll::keepAnswer(const BKDataRcvLifeAsk& result, BKDataRcvLifeAsk& kept) {
    if (result.status != 1) {
        return;
    }
    // An empty list is kept too, so a success that names nobody clears the earlier one.
    kept = result;
    if (!kept.friends.empty()) {
        // Stopping comes before posting, so that an observer who starts the polls again does not
        // have them stopped right after.
        StopLifeSchedule();
        engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LIFEAS");
    }
}
