#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"

namespace engine {

// Every test starts from a fresh director with a 480 × 320 frame, and leaves nothing behind in
// the pool, so LeakSanitizer sees each test on its own.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { Director::resetForTests(); }
    ~EngineFixture() override {
        Director::resetForTests();
        AutoreleasePool::current().drain();
    }

    Director& director() { return Director::getInstance(); }
    // Runs n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            director().mainLoop(dt);
        }
    }
};

}  // namespace engine
