#include "server/BKDataShare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "bridge/DDApplication.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "server/BKDefaults.h"
#include "server/BKLocalNotifier.h"
#include "server/BKSystemClock.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"

namespace {

const char* const kTickKey = "BKDataShare::lifeUpdate";
constexpr float kTickSeconds = 1.0f;
// The reminder comes a minute after the last life is due, so the stock is full when it shows.
constexpr long kReminderSlackSeconds = 60;

}  // namespace

BKDataShare* BKDataShare::instance_ = nullptr;

BKDataShare* BKDataShare::shareData() {
    if (!instance_) {
        instance_ = new BKDataShare();
        instance_->scheduleUpdateLife();
        // A token the platform reported before this existed is handed over now.
        DDApplication::setPushTokenReceiver([](const std::string& token) {
            instance_->setPushToken(token);
            instance_->uploadToken();
        });
    }
    return instance_;
}

void BKDataShare::destroyInstance() {
    if (instance_) {
        DDApplication::setPushTokenReceiver({});
        instance_->unScheduleUpdateLife();
        instance_->release();
        instance_ = nullptr;
    }
}

BKDataShare::BKDataShare()
    : clock_(std::make_shared<BKSystemClock>()), notifier_(std::make_shared<BKLocalNotifier>()) {
    login_.setSecondsPerLifeHandler([this](unsigned seconds) { applyServerPeriod(seconds); });
}

BKDataShare::~BKDataShare() = default;

void BKDataShare::setClock(std::shared_ptr<const BKClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<BKSystemClock>();
}

void BKDataShare::setLocalNotifier(std::shared_ptr<BKLocalNotifier> notifier) {
    notifier_ = notifier ? std::move(notifier) : std::make_shared<BKLocalNotifier>();
}

std::int64_t BKDataShare::now() const {
    return clock_->now();
}

unsigned BKDataShare::lives() const {
    // A hand-edited file may hold a negative stock; it counts as none left.
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(
        SHStoredKeys::kLives, static_cast<int>(BKDefaults::initLives));
    return static_cast<unsigned>(std::max(stored, 0));
}

unsigned BKDataShare::secondsPerLife() const {
    // The server never sends 0 and 0 is never stored, but a damaged file must not divide by it.
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(
        SHStoredKeys::kSecondsPerLife, static_cast<int>(BKDefaults::secondsPerLife));
    return stored > 0 ? static_cast<unsigned>(stored) : BKDefaults::secondsPerLife;
}

std::int64_t BKDataShare::anchor() {
    const double stored = engine::UserDefault::getInstance()->getDoubleForKey(
        SHStoredKeys::kLifeCountdownPresaveTime);
    if (stored == 0.0 || !std::isfinite(stored)) {
        const std::int64_t started = now();
        storeAnchor(started);
        return started;
    }
    return static_cast<std::int64_t>(std::trunc(stored));
}

void BKDataShare::storeLives(unsigned lives) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kLives, static_cast<int>(lives));
    preferences->flush();
}

void BKDataShare::storeAnchor(std::int64_t seconds) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setDoubleForKey(SHStoredKeys::kLifeCountdownPresaveTime,
                                 static_cast<double>(seconds));
    preferences->flush();
}

void BKDataShare::lifeUpdate(float /*ignored*/) {
    const std::int64_t period = secondsPerLife();
    const unsigned stock = lives();
    if (stock >= BKDefaults::fullLives) {
        return;
    }
    const std::int64_t current = now();
    const std::int64_t elapsed = current - anchor();
    // The clock was set back before the anchor: nothing is credited until it passes it again.
    if (elapsed < 0) {
        return;
    }
    const std::int64_t periods = elapsed / period;
    if (periods == 0) {
        return;
    }
    unsigned refilled = BKDefaults::fullLives;
    if (static_cast<std::int64_t>(stock) + periods < BKDefaults::fullLives) {
        refilled = stock + static_cast<unsigned>(periods);
        // The part of a period already run counts towards the next life.
        storeAnchor(current - elapsed % period);
    }
    storeLives(refilled);
    updateGameData();
    sendLifeFullNotification(refilled);
}

void BKDataShare::lifeReduce(unsigned n) {
    const unsigned stock = lives();
    if (stock == 0) {
        return;
    }
    const unsigned left = stock - std::min(n, stock);
    if (stock >= BKDefaults::fullLives && left < BKDefaults::fullLives) {
        // Leaving the full state starts a fresh period; below it the running one goes on.
        storeAnchor(now());
    }
    storeLives(left);
    updateGameData();
    sendLifeFullNotification(left);
}

void BKDataShare::lifeIncrease(unsigned n) {
    const unsigned stock = lives() + n;
    storeLives(stock);
    updateGameData();
    sendLifeFullNotification(stock);
}

unsigned BKDataShare::getLastTimeOfLifeCountdown() {
    const unsigned stock = lives();
    const std::int64_t period = secondsPerLife();
    if (stock >= BKDefaults::fullLives) {
        return 0;
    }
    const std::int64_t elapsed = now() - anchor();
    if (elapsed < 0) {
        // The countdown shows the time the clock was moved back on top of a whole period.
        return static_cast<unsigned>(period - elapsed);
    }
    const std::int64_t rest = elapsed % period;
    if (rest != 0) {
        return static_cast<unsigned>(period - rest);
    }
    // A period that has just begun has all of it to run. On a later boundary the tick is about
    // to credit a life: when that one fills the stock there is nothing left to count down.
    const bool lastLifeDue = elapsed > 0 && stock == BKDefaults::fullLives - 1;
    return lastLifeDue ? 0 : static_cast<unsigned>(period);
}

std::string BKDataShare::formatlastTime(unsigned seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

void BKDataShare::sendLifeFullNotification(unsigned lives) {
    if (lives >= BKDefaults::fullLives) {
        notifier_->cancelLocalNotification(kLifeFullNotificationId);
        return;
    }
    const long delay =
        static_cast<long>(secondsPerLife()) * static_cast<long>(BKDefaults::fullLives - lives) +
        kReminderSlackSeconds;
    notifier_->setLocalNotification(SHLanguages::curLanguages()->valueForString(
                                        "Your Life has been refilled! let's start to play!"),
                                    kLifeFullNotificationId, delay);
}

void BKDataShare::updateGameData() {
    engine::NotificationCenter::getInstance().postNotification(kRefreshNotification);
}

void BKDataShare::scheduleUpdateLife() {
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { lifeUpdate(dt); },
                                                            this, kTickKey, kTickSeconds);
}

void BKDataShare::unScheduleUpdateLife() {
    engine::Director::getInstance().getScheduler().unschedule(this, kTickKey);
}

void BKDataShare::applyServerPeriod(unsigned seconds) {
    // 0 means the server keeps the period the game has.
    if (seconds == 0 || seconds == secondsPerLife() ||
        seconds > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        return;
    }
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kSecondsPerLife, static_cast<int>(seconds));
    preferences->flush();
    // The anchor stays: the running countdown is measured against the new period.
    const unsigned stock = lives();
    if (stock < BKDefaults::fullLives) {
        sendLifeFullNotification(stock);
    }
}
