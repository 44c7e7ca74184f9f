/*
 * Pins the shared platform object to a 480 × 320 area with unscaled interface values.
 */
#include <gtest/gtest.h>

#include "support/layout/SHPlatform.h"

namespace {

TEST(SHPlatform, IsTheFixedDesignAreaOnEveryDevice) {
    SHPlatform* platform = SHPlatform::sharedPlatform();
    EXPECT_EQ(SHPlatform::sharedPlatform(), platform);
    EXPECT_EQ(platform->getDeviceSize(), engine::Size(480, 320));
    EXPECT_EQ(platform->getUIValue(37.5f), 37.5f);
    EXPECT_EQ(platform->getUIWhiteSpace(), 10.0f);
    EXPECT_FALSE(platform->isIpad());
    SHPlatform::purgeSharedPlatform();
    // The object is fetched again after the purge; the old pointer is not used any more.
    EXPECT_EQ(SHPlatform::sharedPlatform()->getDeviceSize(), engine::Size(480, 320));
}

}  // namespace
