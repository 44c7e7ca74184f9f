#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Point.h"
#include "engine/base/Ref.h"
#include "server/data/BKDataRcv.h"
#include "server/data/BKDataRcvLifeAsk.h"
#include "server/data/BKDataRcvLogin.h"
#include "server/share/BKFriendLivesPoll.h"
#include "server/share/BKLoginKeeper.h"
#include "server/share/BKPushTokenUpload.h"

class BKClock;
class BKLocalNotifier;

// The data every screen shares: the lives stock and its refill clock, the player's login to the
// game server, the friends' lives polls, the push-token upload and the lobby's heart position.
// Lives refill one per period while the stock is below the full mark; the only clock state is the
// anchor, the wall-clock second at which the running period began, so time spent with the game
// closed counts in full and nothing counts ticks. Stock, period and anchor live in the engine's
// preferences and every write is flushed at once. Main thread only.
class BKDataShare : public engine::Ref {
public:
    static constexpr const char* kRefreshNotification = "NOTIFICATION_REFRESH";
    // Local notification id of the lives-full reminder.
    static constexpr int kLifeFullNotificationId = 2;

    // The one instance, created on first use; creation starts the 1-second refill tick, which
    // runs for the rest of the process, and restores the saved login data.
    static BKDataShare* shareData();
    // Drops the instance and its tick so that the next shareData() starts afresh, as a new
    // process would.
    static void destroyInstance();

    // Takes up to n lives; nothing at all happens when none is left.
    void lifeReduce(unsigned n);
    // Adds n lives, beyond the full mark too.
    void lifeIncrease(unsigned n);
    // The refill tick: credits every whole period elapsed since the anchor.
    void lifeUpdate(float ignored);
    // Seconds until the next life; 0 when the stock is full.
    unsigned getLastTimeOfLifeCountdown();
    // "mm:ss", with as many minute digits as needed (3725 gives "62:05").
    static std::string formatlastTime(unsigned seconds);
    // Schedules the lives-full reminder for a stock of lives, or cancels it when that is full.
    void sendLifeFullNotification(unsigned lives);
    // Tells the screens that lives or coins changed.
    void updateGameData();
    void scheduleUpdateLife();
    void unScheduleUpdateLife();

    // The stored stock and period as the rules read them.
    unsigned lives() const;
    unsigned secondsPerLife() const;

    // Starts a login unless one is running; every answer posts "NOTIFICATION_LOGGED_IN" with
    // the login data. A successful one brings the server's refill period and is saved.
    void login() { login_.login(); }
    // True while no user id is known (neither from a login nor from the saved data).
    bool isNeedLogin() const { return login_.isNeedLogin(); }
    virtual double getLoginProgress() const { return login_.getLoginProgress(); }
    const BKDataRcvLogin& getLoginData() const { return login_.getLoginData(); }
    // Saves the login data as "login.json"; false when it could not be written.
    bool serializeLoginData() const { return login_.serializeLoginData(); }

    // The friends' lives polls: who asked this player for lives and who sent some.
    void StartLifeSchedule() { polls_.StartLifeSchedule(); }
    void StopLifeSchedule() { polls_.StopLifeSchedule(); }
    void CheckHaveLifeAsk() { polls_.CheckHaveLifeAsk(); }
    void CheckHaveLifeRcv() { polls_.CheckHaveLifeRcv(); }
    // The last successful answers; the ask-and-send dialog empties them once acted on.
    BKDataRcvLifeAsk& getLifeRequests() { return polls_.getLifeRequests(); }
    BKDataRcvLifeAsk& getLifeReceives() { return polls_.getLifeReceives(); }

    // The device's push token, as the platform last reported it, and its upload.
    const std::string& getPushToken() const { return token_.getPushToken(); }
    void setPushToken(const std::string& token) { token_.setPushToken(token); }
    // Uploads the held token when a user id is known and no upload has succeeded yet.
    void uploadToken() { token_.uploadToken(!isNeedLogin()); }
    const BKDataRcv& getUploadTokenResult() const { return token_.getUploadResult(); }

    // Where the lobby's heart icon is, in world points; (0, 0) until the lobby sets it.
    virtual engine::Point getHeartPosition() const { return heartPosition_; }
    virtual void setHeartPosition(const engine::Point& position) { heartPosition_ = position; }

    // The clock and the notifier the lives use; the system clock and the log until set.
    void setClock(std::shared_ptr<const BKClock> clock);
    void setLocalNotifier(std::shared_ptr<BKLocalNotifier> notifier);

private:
    BKDataShare();
    ~BKDataShare() override;

    std::int64_t now() const;
    // The anchor's whole seconds, set to now first when it is not set yet.
    std::int64_t anchor();
    void storeLives(unsigned lives);
    void storeAnchor(std::int64_t seconds);
    // A successful login's refill period: stored, and the reminder re-armed for it.
    void applyServerPeriod(unsigned seconds);

    static BKDataShare* instance_;
    engine::Point heartPosition_;
    std::shared_ptr<const BKClock> clock_;
    std::shared_ptr<BKLocalNotifier> notifier_;
    BKLoginKeeper login_;
    BKFriendLivesPoll polls_;
    BKPushTokenUpload token_;
};
