#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "support/cache/SHCacheManager.h"
#include "support/http/SHHttpRequest.h"
#include "tests/engine/ServiceTest.h"

// A fresh engine, writable folder and cache for each test, frames stepped by hand, and no
// worker thread left running when a test ends (LeakSanitizer and ThreadSanitizer look at each
// test on its own).
class HttpFixture : public engine::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Director::resetForTests();
        SHSupports::SHCacheManager::shareManager()->setCachePath(
            engine::FileUtils::getInstance()->getWritablePath());
    }

    void TearDown() override {
        EXPECT_TRUE(frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }))
            << "a worker did not end";
        engine::Director::resetForTests();
        ServiceTest::TearDown();
    }

    // Steps frames, with a short sleep between them so the workers and the server get the
    // machine, until done() holds; false when it does not within a deadline generous enough
    // for a loaded two-core machine under a sanitizer.
    static bool frameUntil(const std::function<bool()>& done, double seconds = 60.0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        }
    }

    std::string cacheFolder() const {
        return SHSupports::SHCacheManager::shareManager()->getCachePath();
    }

    // Names in the folder, to show that nothing (a temporary file included) was left there.
    static std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};
