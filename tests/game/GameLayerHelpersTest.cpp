/*
 * Checks the text and distance helpers against fixed values, and the life of the shared DataManage
 * record, which is made on first use and then handed out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "Classes/DataManage.h"
#include "Classes/GameLayerHelpers.h"

namespace {

TEST(GameLayerHelpers, ItoaWritesDecimalTextWithASignAndATerminatingZero) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-12, "-12"},
        {7, "7"},
        {1234567, "1234567"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        char out[GameLayerHelpers::kItoaBufferSize];
        // Filling with 'x' exposes a missing terminator: 7 would then read as "7x..." instead of
        // "7".
        std::fill(std::begin(out), std::end(out), 'x');
        GameLayerHelpers::itoa(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(GameLayerHelpers, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(GameLayerHelpers::GetTwoPointDistance({1.0f, 2.0f}, {4.0f, 6.0f}), 5.0f);
    EXPECT_FLOAT_EQ(GameLayerHelpers::GetTwoPointDistance({4.0f, 6.0f}, {1.0f, 2.0f}), 5.0f);
    EXPECT_FLOAT_EQ(GameLayerHelpers::GetTwoPointDistance({3.0f, 3.0f}, {3.0f, 3.0f}), 0.0f);
}

TEST(DataManage, IsCreatedOnFirstUseWithEveryFieldZeroAndThenShared) {
    if (DataManage::m_dataManage) {
        GTEST_SKIP() << "an earlier test in this process made the record";
    }
    DataManage* record = DataManage::shareData();
    EXPECT_EQ(DataManage::m_dataManage, record);
    EXPECT_EQ(record->chapterIndex, 0);
    EXPECT_EQ(record->levelIndex, 0);
    EXPECT_FALSE(record->isPaused);
    EXPECT_FALSE(record->knifeHintShown);
    EXPECT_FALSE(record->getIsGotoUpgrade());

    // Written through the first pointer and read through fresh calls, which proves one record. The
    // values stay in it after the test.
    record->chapterIndex = 3;
    record->setIsGotoUpgrade(true);
    EXPECT_EQ(DataManage::shareData(), record);
    EXPECT_EQ(DataManage::shareData()->chapterIndex, 3);
    EXPECT_TRUE(DataManage::shareData()->getIsGotoUpgrade());
}

}  // namespace
