/*
 * Checks how lives are spent, given and refilled over time, with a clock that moves when the test
 * says so. The state under test is two stored preferences, the stock and an anchor (the time the
 * running refill period began); the countdown and the reminder follow from these, the clock and
 * the period length. The tests write that state with store(), act through lifeReduce, lifeIncrease
 * or a tick, then read back the preferences, the logged reminders and the count of refresh
 * notifications. restart() drops the singleton and the loaded preferences, so what is left after
 * it had been flushed to the file. Most figures rest on a full mark of 5 lives and a period of 600
 * seconds.
 */
#include "server/BKDataShare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/DDBackend.h"
#include "bridge/DDBridge.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "server/BKClock.h"
#include "server/BKDefaults.h"
#include "server/BKLocalNotifier.h"
#include "support/store/SHStoredKeys.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

// Time stands still between assignments: a tick of the scheduler does not move this clock, so
// elapsed time and ticks are set separately.
class SetClock : public BKClock {
public:
    std::int64_t now() const override { return seconds; }
    std::int64_t seconds = 1'700'000'000;
};

// The reminders as the platform would receive them; "cancel" entries carry no delay.
class ReminderLog : public BKLocalNotifier {
public:
    struct Entry {
        int id;
        long delay;  // -1 for a cancellation
    };
    void setLocalNotification(const std::string& text, int id, long delaySeconds) override {
        lastText = text;
        entries.push_back({id, delaySeconds});
    }
    void cancelLocalNotification(int id) override { entries.push_back({id, -1}); }
    // In the order of the calls, so back() is the latest reminder or cancellation.
    std::vector<Entry> entries;
    std::string lastText;
};

class BKDataShareTest : public engine::EngineFixture {
protected:
    BKDataShareTest() {
        // The folder is set before the preferences are dropped, so that they are next loaded from
        // the test's own directory and not from a real player's file.
        engine::FileUtils::getInstance()->setWritablePath(folder_.path());
        engine::UserDefault::destroyInstance();
        restart();
        engine::NotificationCenter::getInstance().addObserver(
            this, BKDataShare::kRefreshNotification, [this](engine::Ref*) { ++refreshes_; });
    }
    ~BKDataShareTest() override {
        // The observer captures this test, so it is removed before the test object goes away.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        BKDataShare::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // A new process: the preferences are read again from their file and the singleton is new.
    void restart() {
        // The singleton goes before the preferences, and shareData() then builds a new one. The
        // clock and the notifier were lost with the old one and have to be handed over again.
        BKDataShare::destroyInstance();
        engine::UserDefault::destroyInstance();
        lives_ = BKDataShare::shareData();
        lives_->setClock(clock_);
        lives_->setLocalNotifier(reminders_);
    }

    void store(int stock, double anchor) {
        engine::UserDefault* preferences = engine::UserDefault::getInstance();
        preferences->setIntegerForKey(SHStoredKeys::kLives, stock);
        preferences->setDoubleForKey(SHStoredKeys::kLifeCountdownPresaveTime, anchor);
        // Flushed because restart() reads the file again; an unflushed value would be lost there.
        preferences->flush();
    }
    int storedLives() const {
        // The fallback of -1 tells a missing key from a stock of 0.
        return engine::UserDefault::getInstance()->getIntegerForKey(SHStoredKeys::kLives, -1);
    }
    double storedAnchor() const {
        return engine::UserDefault::getInstance()->getDoubleForKey(
            SHStoredKeys::kLifeCountdownPresaveTime);
    }
    // One pass of the 1-second tick, through the director's scheduler.
    void tick() { frames(1, 1.0f); }

    TempDirectory folder_;
    std::shared_ptr<SetClock> clock_ = std::make_shared<SetClock>();
    std::shared_ptr<ReminderLog> reminders_ = std::make_shared<ReminderLog>();
    BKDataShare* lives_ = nullptr;
    int refreshes_ = 0;
};

// Fifteen lives are above the full mark of 5, so there is nothing to refill: 5000 seconds, more
// than eight periods, add no life and send no notification.
TEST_F(BKDataShareTest, ANewPlayerHasFifteenLivesNoCountdownAndNoReminder) {
    EXPECT_EQ(lives_->lives(), BKDefaults::initLives);
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 0u);
    clock_->seconds += 5000;
    tick();
    EXPECT_EQ(lives_->lives(), 15u);
    EXPECT_TRUE(reminders_->entries.empty());
    EXPECT_EQ(refreshes_, 0);
}

// Going from 5 to 4 crosses below the full mark, so the old anchor of 0 is replaced by the present
// time and a whole period lies ahead. The reminder is set for one missing life plus a minute: 600
// + 60 = 660 seconds.
TEST_F(BKDataShareTest, StartingAGameFromTheFullMarkAnchorsAFreshPeriod) {
    store(5, 0.0);
    lives_->lifeReduce(1);
    EXPECT_EQ(storedLives(), 4);
    EXPECT_EQ(storedAnchor(), static_cast<double>(clock_->seconds));
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 600u);
    ASSERT_EQ(reminders_->entries.size(), 1u);
    EXPECT_EQ(reminders_->entries[0].id, 2);
    EXPECT_EQ(reminders_->entries[0].delay, 660);
    EXPECT_EQ(reminders_->lastText, "Your Life has been refilled! let's start to play!");
    EXPECT_EQ(refreshes_, 1);
}

// From 6 to 5 the stock is still full, so no period begins: the anchor stays at 1234 and the
// reminder is cancelled, not set.
TEST_F(BKDataShareTest, StartingAGameAboveTheFullMarkLeavesTheAnchorAndCancelsTheReminder) {
    store(6, 1234.0);
    lives_->lifeReduce(1);
    EXPECT_EQ(storedLives(), 5);
    EXPECT_EQ(storedAnchor(), 1234.0);
    ASSERT_EQ(reminders_->entries.size(), 1u);
    EXPECT_EQ(reminders_->entries[0].delay, -1);
}

// An empty stock stops the call before any effect: no negative stock, no new anchor, no reminder
// and no refresh, whether 1 or 3 lives are asked for.
TEST_F(BKDataShareTest, WithNoLivesLeftTakingOneChangesNothing) {
    store(0, 1234.0);
    lives_->lifeReduce(1);
    lives_->lifeReduce(3);
    EXPECT_EQ(storedLives(), 0);
    EXPECT_EQ(storedAnchor(), 1234.0);
    EXPECT_EQ(refreshes_, 0);
    EXPECT_TRUE(reminders_->entries.empty());
}

TEST_F(BKDataShareTest, BelowTheFullMarkARunningPeriodGoesOnAndGiftsHaveNoCap) {
    // The period has been running for 100 seconds. Spending more lives must not start it again, or
    // a player would lose that time with each game.
    const double anchor = static_cast<double>(clock_->seconds - 100);
    store(3, anchor);
    lives_->lifeReduce(2);
    EXPECT_EQ(storedLives(), 1);
    EXPECT_EQ(storedAnchor(), anchor);
    // From 3 to 1, four lives are missing, hence 4 * 600 + 60 = 2460 seconds. The 100 seconds
    // already run are not taken off.
    EXPECT_EQ(reminders_->entries.back().delay, 600 * 4 + 60);
    lives_->lifeIncrease(30);
    // 1 + 30 = 31: a gift goes past the full mark, at which the timed refill stops.
    EXPECT_EQ(storedLives(), 31);
    EXPECT_EQ(storedAnchor(), anchor);
    EXPECT_EQ(reminders_->entries.back().delay, -1);
    EXPECT_EQ(refreshes_, 2);
}

// Whole periods that passed while the game was closed are credited on the first tick; the part
// of a period already run counts towards the next life, and the stock stops at the full mark.
TEST_F(BKDataShareTest, TheFirstTickCreditsEveryWholePeriodThatPassed) {
    const struct {
        int stock;
        std::int64_t elapsed;
        int expectedStock;
        bool anchorMoves;
        unsigned countdown;
    } cases[] = {
        {2, 25 * 60, 4, true, 300},  // closed 25 minutes
        {2, 2 * 3600, 5, false, 0},  // closed two hours: exactly full, anchor unchanged
        {3, 1200, 5, false, 0},      // exactly two periods
        {3, 599, 3, false, 1},       // not one whole period yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + " lives, " + std::to_string(c.elapsed) + " s");
        // The clock runs on from one case to the next, so each case takes its anchor from the
        // present time.
        const std::int64_t anchor = clock_->seconds;
        store(c.stock, static_cast<double>(anchor));
        // The new singleton has not ticked yet, so the tick below is its first and has the whole
        // absence to credit.
        restart();
        clock_->seconds = anchor + c.elapsed;
        tick();
        EXPECT_EQ(storedLives(), c.expectedStock);
        // The seconds left over from the whole periods are kept as time already run. When the
        // anchor is not to move, it is the stored one exactly.
        const double expectedAnchor =
            static_cast<double>(c.anchorMoves ? clock_->seconds - c.elapsed % 600 : anchor);
        EXPECT_EQ(storedAnchor(), expectedAnchor);
        EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), c.countdown);
    }
}

// No tick runs here, so the countdown itself has to allow for the life that is due. With 4 lives
// that one fills the stock and 0 is left. With 3 it makes 4, and the next life is a whole period
// of 600 seconds away, or 599 a second later.
TEST_F(BKDataShareTest, OnAPeriodBoundaryTheCountdownReadsZeroOnlyForTheLastLife) {
    const std::int64_t anchor = clock_->seconds;
    clock_->seconds = anchor + 600;
    store(4, static_cast<double>(anchor));
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 0u);
    store(3, static_cast<double>(anchor));
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 600u);
    clock_->seconds = anchor + 601;
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 599u);
}

TEST_F(BKDataShareTest, AClockSetBackBeforeTheAnchorFreezesTheRefillUntilItPassesIt) {
    const std::int64_t anchor = clock_->seconds;
    store(2, static_cast<double>(anchor));
    clock_->seconds = anchor - 3600;
    // The elapsed time is -3600, so the countdown becomes 600 + 3600 = 4200 seconds, longer than a
    // period.
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 600u + 3600u);
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(storedLives(), 2);
    EXPECT_EQ(storedAnchor(), static_cast<double>(anchor));
    EXPECT_EQ(refreshes_, 0);
    // One whole period past the old anchor gives one life: the hour the clock was set back is
    // neither credited nor taken off.
    clock_->seconds = anchor + 600;
    tick();
    EXPECT_EQ(storedLives(), 3);
    EXPECT_EQ(refreshes_, 1);
}

TEST_F(BKDataShareTest, StockAnchorAndPeriodSurviveANewProcess) {
    // Not flushed by itself; the flush in store() on the next line writes it to the file too.
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kSecondsPerLife, 300);
    store(5, 0.0);
    lives_->lifeReduce(2);
    const std::int64_t anchor = clock_->seconds;
    // The game is closed; nothing is flushed on the way out, as after a crash.
    restart();
    EXPECT_EQ(lives_->lives(), 3u);
    EXPECT_EQ(lives_->secondsPerLife(), 300u);
    EXPECT_EQ(storedAnchor(), static_cast<double>(anchor));
    // With a period of 300, 450 seconds are one whole period and 150 over: 3 lives become 4, and
    // 150 seconds remain.
    clock_->seconds = anchor + 450;
    tick();
    EXPECT_EQ(lives_->lives(), 4u);
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 150u);
}

TEST_F(BKDataShareTest, ADamagedPeriodFallsBackToTheDefaultInsteadOfDividingByZero) {
    engine::UserDefault::getInstance()->setIntegerForKey(SHStoredKeys::kSecondsPerLife, 0);
    // 650 seconds measured by the default of 600 are one period and 50 over, so 1 life becomes 2
    // and 550 seconds remain.
    store(1, static_cast<double>(clock_->seconds - 650));
    tick();
    EXPECT_EQ(storedLives(), 2);
    EXPECT_EQ(lives_->getLastTimeOfLifeCountdown(), 550u);
}

// The platform as BKDataShare's own notifier reaches it: "set ID SECONDS TEXT" / "cancel ID".
class PlatformNotifications : public DDBackend {
public:
    explicit PlatformNotifications(std::vector<std::string>& seen) : seen_(seen) {}
    // The title is logged in brackets so that an empty one still shows in the comparison.
    void setLocalNotification(int id, const char* title, const char* text, int seconds) override {
        seen_.push_back("set " + std::to_string(id) + " " + std::to_string(seconds) + " [" + title +
                        "] " + text);
    }
    void cancelLocalNotification(int id) override {
        seen_.push_back("cancel " + std::to_string(id));
    }

private:
    std::vector<std::string>& seen_;
};

TEST_F(BKDataShareTest, WithoutANotifierOfItsOwnTheReminderGoesToThePlatform) {
    std::vector<std::string> seen;
    DDBridge::setBackend(std::make_unique<PlatformNotifications>(seen));
    // With null in place of the log, the reminders take BKDataShare's own way to the bridge's
    // backend.
    lives_->setLocalNotifier(nullptr);
    store(5, 0.0);
    lives_->lifeReduce(1);
    lives_->lifeIncrease(1);
    // The backend writes into the local list, so it is taken away before the list goes out of
    // scope.
    DDBridge::setBackend(nullptr);
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "set 2 660 [] Your Life has been refilled! let's start to play!", "cancel 2"}));
}

// Minutes are not carried into hours: 3725 seconds are 62 * 60 + 5 and read "62:05".
TEST(BKDataShareFormat, CountdownTextHasTwoDigitMinutesAndSecondsAndNoHours) {
    const struct {
        unsigned seconds;
        const char* text;
    } cases[] = {{0, "00:00"},   {59, "00:59"},   {125, "02:05"},
                 {600, "10:00"}, {3725, "62:05"}, {599, "09:59"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BKDataShare::formatlastTime(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
