// The engine's entries from other threads: performInMainThread, a Ref's count and the log.
// Written to be run under ThreadSanitizer (the tsan preset runs the Threading tests only); in the
// other builds they check the same outcomes without the race detector.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

constexpr int kThreads = 4;

// Counts its deletions, and touches its payload on the way out so that a deletion that does not
// come after every other owner's last read is a race the sanitizer sees.
class SharedThing : public Ref {
public:
    explicit SharedThing(std::atomic<int>& deletions) : deletions_(deletions) {}
    ~SharedThing() override {
        payload_.fill(0);
        deletions_.fetch_add(1);
    }
    int read() const { return payload_[7]; }

private:
    std::array<int, 16> payload_{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::atomic<int>& deletions_;
};

using ThreadingTest = EngineFixture;

TEST_F(ThreadingTest, CallsPostedFromManyThreadsRunOnTheMainThreadOnceEachInPostingOrder) {
    constexpr int kCallsPerThread = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched by the calls only, so a call run off the main thread races with the checks here.
    std::array<std::vector<int>, kThreads> seen;
    int offMainThread = 0;
    int framesSeen = 0;
    director().getScheduler().scheduleUpdate([&](float) { ++framesSeen; }, this, 0);
    std::atomic<int> postersDone{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int n = 0; n < kCallsPerThread; ++n) {
                director().performInMainThread([&, t, n] {
                    offMainThread += std::this_thread::get_id() != mainThread;
                    seen[static_cast<std::size_t>(t)].push_back(n);
                });
            }
            postersDone.fetch_add(1);
        });
    }
    while (postersDone.load() < kThreads) {
        frames(1);
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    frames(1);
    director().getScheduler().unscheduleUpdate(this);

    EXPECT_EQ(offMainThread, 0);
    EXPECT_GE(framesSeen, 1);
    std::vector<int> inOrder(kCallsPerThread);
    for (int n = 0; n < kCallsPerThread; ++n) {
        inOrder[static_cast<std::size_t>(n)] = n;
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], inOrder) << "thread " << t;
    }
}

TEST_F(ThreadingTest, ASharedRefRetainedAndReleasedFromThreadsIsDeletedOnceByTheLastOwner) {
    constexpr int kRounds = 20;
    constexpr int kPairsPerThread = 5000;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> deletions{0};
        auto* thing = new SharedThing(deletions);
        std::atomic<bool> go{false};
        std::atomic<long> sum{0};
        std::vector<std::thread> owners;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread gets an owner of its own, so the main thread can let go at once.
            thing->retain();
            owners.emplace_back([&, thing] {
                while (!go.load()) {
                    std::this_thread::yield();
                }
                long local = 0;
                for (int n = 0; n < kPairsPerThread; ++n) {
                    RefPtr<SharedThing> held(thing);
                    local += held->read();
                }
                sum.fetch_add(local);
                thing->release();
            });
        }
        go.store(true);
        thing->release();
        for (std::thread& owner : owners) {
            owner.join();
        }
        ASSERT_EQ(deletions.load(), 1) << "round " << round;
        EXPECT_EQ(sum.load(), 8L * kThreads * kPairsPerThread);
    }
}

TEST_F(ThreadingTest, LinesLoggedFromManyThreadsArriveWholeAndOnceEach) {
    constexpr int kLinesPerThread = 500;
    std::string text;
    {
        LogCapture capture;
        std::vector<std::thread> loggers;
        for (int t = 0; t < kThreads; ++t) {
            loggers.emplace_back([t] {
                for (int n = 0; n < kLinesPerThread; ++n) {
                    logInfo("thread " + std::to_string(t) + " line " + std::to_string(n));
                }
            });
        }
        for (int n = 0; n < kLinesPerThread; ++n) {
            logWarning("main line " + std::to_string(n));
        }
        for (std::thread& logger : loggers) {
            logger.join();
        }
        text = capture.text();
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line is cut";
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), static_cast<std::size_t>((kThreads + 1) * kLinesPerThread));
    // Lines of one thread keep their order; each is whole.
    std::array<int, kThreads + 1> next{};
    for (const std::string& line : lines) {
        int thread = kThreads;
        int n = -1;
        if (line.rfind("info: thread ", 0) == 0) {
            thread = std::stoi(line.substr(13));
            n = std::stoi(line.substr(line.find(" line ") + 6));
        } else {
            ASSERT_EQ(line.rfind("warning: main line ", 0), 0u) << line;
            n = std::stoi(line.substr(19));
        }
        ASSERT_GE(thread, 0);
        ASSERT_LE(thread, kThreads);
        EXPECT_EQ(n, next[static_cast<std::size_t>(thread)]++) << line;
    }
}

}  // namespace
}  // namespace engine
