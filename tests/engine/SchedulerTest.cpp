/*
 * Drives a Scheduler by hand with fixed frame steps and records when its callbacks fire. Timers
 * are identified by a target address and a key, per-frame updates by the target alone, and the
 * targets here are plain integers whose values do not matter. In the expected order, updates run
 * ahead of timers within a frame, and work queued by a callback waits for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace engine {
namespace {

// Not exact in binary, so six of these need not add up to exactly 0.1; the frame numbers expected
// below leave no room for that error to build up.
constexpr float kFrame = 1.0f / 60.0f;

int owner;  // any address serves as a scheduler target

TEST(SchedulerTest, TenthOfASecondFiresEverySixFramesForAnHour) {
    Scheduler scheduler;
    std::vector<int> fireFrames;
    // Declared outside the loop because the callback captures it by reference and records the
    // frame that is current when it fires.
    int frame = 0;
    scheduler.schedule([&](float) { fireFrames.push_back(frame); }, &owner, "tick", 0.1f);
    // 60 frames x 60 seconds x 60 minutes = 216000 frames, which means 36000 firings.
    const int hour = 60 * 60 * 60;
    for (frame = 1; frame <= hour; ++frame) {
        scheduler.update(kFrame);
    }
    ASSERT_EQ(fireFrames.size(), static_cast<std::size_t>(hour / 6));
    for (std::size_t i = 0; i < fireFrames.size(); ++i) {
        ASSERT_EQ(fireFrames[i], static_cast<int>(6 * (i + 1))) << "tick " << i;
    }
}

// The repeat count is the number of firings after the first. With a delay, the first firing comes
// when the delay ends and the interval counts from there: 0.5 s is frame 30, and 0.1 s later is
// frame 36.
TEST(SchedulerTest, RepeatAndDelayCountFiringsAndTime) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expectedFrames;
    };
    const Case cases[] = {
        {0.1f, 2, 0.0f, {6, 12, 18}},  // 1 + repeat firings
        {0.1f, 1, 0.5f, {30, 36}},     // the delay ends with a firing
        {0.0f, 2, 0.0f, {1, 2, 3}},    // every frame
        {0.0f, 0, 1.0f, {60}},         // a one-shot after a second
        {0.25f, 0, 0.0f, {15}},        // one firing only
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        std::vector<int> fired;
        int frame = 0;
        scheduler.schedule([&](float) { fired.push_back(frame); }, &owner, "t", c.interval,
                           c.repeat, c.delay);
        // Two seconds, twice as long as the latest expected firing, so a surplus one would be
        // caught.
        for (frame = 1; frame <= 120; ++frame) {
            scheduler.update(kFrame);
        }
        EXPECT_EQ(fired, c.expectedFrames)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        EXPECT_FALSE(scheduler.isScheduled(&owner, "t"));
    }
}

// A step of 0.35 holds three intervals of 0.1 and leaves 0.05 over. The next 0.05 completes a
// fourth, so the remainder must be carried. Each call receives the interval, not the length of the
// frame.
TEST(SchedulerTest, LongFrameFiresOnceForEveryWholeInterval) {
    Scheduler scheduler;
    std::vector<float> arguments;
    scheduler.schedule([&](float dt) { arguments.push_back(dt); }, &owner, "t", 0.1f);
    scheduler.update(0.35f);
    EXPECT_EQ(arguments.size(), 3u);
    scheduler.update(0.05f);
    EXPECT_EQ(arguments.size(), 4u);
    EXPECT_FLOAT_EQ(arguments.front(), 0.1f);
}

TEST(SchedulerTest, UnschedulingInsideACallbackIsSafe) {
    Scheduler scheduler;
    int first = 0, second = 0, third = 0;
    // Left uninitialised because only their addresses are used.
    int a, b, c;
    scheduler.schedule(
        [&](float) {
            ++first;
            scheduler.unschedule(&a, "self");
            scheduler.unscheduleAllForTarget(&b);
        },
        &a, "self", 0.0f);
    scheduler.schedule([&](float) { ++second; }, &b, "other", 0.0f);
    scheduler.scheduleUpdate(
        [&](float) {
            ++third;
            scheduler.unscheduleUpdate(&c);
        },
        &c, 0);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // removed before its turn in the same frame
    EXPECT_EQ(third, 1);
    EXPECT_FALSE(scheduler.isScheduled(&a, "self"));
}

// Lower priorities run first, and equal ones in the order they were added, so b comes before c.
// The update for d is added in the middle of the first frame and sits that one out, despite having
// the lowest priority.
TEST(SchedulerTest, UpdatesRunByPriorityThenOrderAndAddedOnesWaitAFrame) {
    Scheduler scheduler;
    std::string order;
    int a, b, c, d;
    scheduler.scheduleUpdate([&](float) { order += 'b'; }, &b, 5);
    scheduler.scheduleUpdate(
        [&](float) {
            order += 'a';
            scheduler.scheduleUpdate([&](float) { order += 'd'; }, &d, -10);
        },
        &a, -1);
    scheduler.scheduleUpdate([&](float) { order += 'c'; }, &c, 5);
    scheduler.update(kFrame);
    EXPECT_EQ(order, "abc");
    order.clear();
    // Without this, a would schedule d again in the second frame.
    scheduler.unscheduleUpdate(&a);
    scheduler.update(kFrame);
    EXPECT_EQ(order, "dbc");
}

TEST(SchedulerTest, PausedTargetNeitherRunsNorAdvances) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &owner, "t", 0.1f);
    for (int i = 0; i < 5; ++i) {
        scheduler.update(kFrame);
    }
    // Five of the six frames have passed. The hundred that follow must not count, so one more
    // after resuming completes the interval.
    scheduler.pauseTarget(&owner);
    for (int i = 0; i < 100; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&owner);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);  // the sixth running frame
}

// The inner call is queued while the outer one runs, so it belongs to the second frame. The third
// update shows that neither call is repeated.
TEST(SchedulerTest, NextFrameCallsRunOnceAndQueuedDuringUpdateWait) {
    Scheduler scheduler;
    std::vector<int> calls;
    scheduler.performNextFrame([&] {
        calls.push_back(1);
        scheduler.performNextFrame([&] { calls.push_back(2); });
    });
    scheduler.update(kFrame);
    EXPECT_EQ(calls, std::vector<int>({1}));
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, std::vector<int>({1, 2}));
}

TEST(SchedulerTest, TimeScaleStretchesTimers) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &owner, "t", 0.1f);
    // At half speed each frame adds 1/120 s, so 0.1 s takes twelve frames instead of six.
    scheduler.setTimeScale(0.5f);
    for (int i = 0; i < 11; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);
}

// A timer adds 1 and an update adds 100, so one number tells how often each ran. Even targets run
// both in two frames, 2 x 101 = 202; odd ones are removed after the first frame's calls and stay
// at 101.
TEST(SchedulerTest, ManyTargetsComingAndGoingKeepTheirOwnTimersAndUpdates) {
    Scheduler scheduler;
    std::vector<int> targets(200);
    std::vector<int> fired(200, 0);
    for (int i = 0; i < 200; ++i) {
        scheduler.schedule([&fired, i](float) { ++fired[i]; }, &targets[i], "t", 0.0f);
        scheduler.scheduleUpdate([&fired, i](float) { fired[i] += 100; }, &targets[i], i % 3);
    }
    // The first target takes every odd one away in the middle of a frame.
    scheduler.schedule(
        [&](float) {
            for (int i = 1; i < 200; i += 2) {
                scheduler.unscheduleAllForTarget(&targets[i]);
            }
        },
        &owner, "sweep", 0.0f, 0);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    for (int i = 0; i < 200; ++i) {
        // Every update ran in the first frame; timers before the sweep ran too.
        const int expected = i % 2 == 0 ? 202 : 101;
        EXPECT_EQ(fired[i], expected) << "target " << i;
    }
    for (int i = 0; i < 200; i += 2) {
        scheduler.unscheduleAllForTarget(&targets[i]);
    }
    // A target that was removed can use its old key again, while the others stay silent.
    scheduler.schedule([&](float) { fired[0] = -1; }, &targets[0], "t", 0.0f);
    scheduler.update(kFrame);
    EXPECT_EQ(fired[0], -1);
    EXPECT_EQ(fired[2], 202);
}

// Ten frames pass without a firing because the second schedule call starts the interval afresh. It
// also replaces the callback: the result is 10, not 11.
TEST(SchedulerTest, ReschedulingAKeyRestartsItsClock) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &owner, "t", 0.1f);
    for (int i = 0; i < 5; ++i) {
        scheduler.update(kFrame);
    }
    scheduler.schedule([&](float) { fired += 10; }, &owner, "t", 0.1f);
    for (int i = 0; i < 5; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace engine
