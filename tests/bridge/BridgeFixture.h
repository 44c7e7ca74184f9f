#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bridge/DDBridge.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "tests/support/TempDirectory.h"

// A fresh director, preferences in a temporary folder, and the bridge back to its neutral
// state, before and after every test.
class BridgeFixture : public ::testing::Test {
protected:
    BridgeFixture() {
        engine::Director::resetForTests();
        engine::FileUtils::getInstance()->setWritablePath(data_.path());
        engine::UserDefault::destroyInstance();
    }
    ~BridgeFixture() override {
        DDBridge::setBackend(nullptr);
        DDFacebook::delegateFacebook = nullptr;
        DDWeixin::delegate = nullptr;
        DDWeixin::reqType = DDWeixin::kNoRequest;
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        engine::Director::resetForTests();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AutoreleasePool::current().drain();
    }

    // Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        }
    }

    TempDirectory data_;
};
