#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Classes/AutoplayBot.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "GameSceneFixture.h"
#include "engine/core/UserDefault.h"

namespace {

struct Campaign {
    int chapter;                // 0-based
    int level;                  // 0-based
    std::array<int, 4> grades;  // as the screens show them, 1 ... 6
};

// A level played from start to end by the bot at 60 frames a second: the frame rate the hit
// tests were made for, so that no projectile steps over a zombie between two frames.
class AutoplayLevelTest : public gametest::GameSceneFixture,
                          public ::testing::WithParamInterface<Campaign> {
protected:
    void SetUp() override {
        // The game's own weapon table and levels.
        std::filesystem::remove(folder() + "/weapon_rating.plist");
        setWindow(engine::Size(480.0f, 320.0f));
    }

    // The outcome of the level: empty when won, else what was lost and where.
    std::string playToTheEnd(const Campaign& campaign, unsigned seed) {
        engine::UserDefault* preferences = engine::UserDefault::getInstance();
        for (int weapon = 0; weapon < 4; ++weapon) {
            char key[32];
            std::snprintf(key, sizeof key, "SANDBOX_WEAPON%d_GRADE", weapon);
            preferences->setIntegerForKey(key,
                                          campaign.grades[static_cast<std::size_t>(weapon)] - 1);
        }
        const GameLauncher::Launch launch = play(seed, campaign.chapter, campaign.level);
        if (!launch.layer) {
            return "refused: " + launch.error;
        }
        AutoplayBot bot(*layer_);
        bot.start();
        // A level lasts a few minutes at most; twice that is a stuck level.
        for (int frame = 0; frame < 60 * 600; ++frame) {
            frames(1, 1.0f / 60.0f);
            const int phase = layer_->getLevelTimer().phase();
            if (phase == kPhaseWon) {
                return "";
            }
            const std::string& loss = layer_->getCombat()->lossReport();
            if (!loss.empty()) {
                return loss;
            }
            if (phase == kPhaseStopped) {
                return "play stopped without a winner";
            }
        }
        return "still running after ten minutes in phase " +
               std::to_string(layer_->getLevelTimer().phase());
    }
};

TEST_P(AutoplayLevelTest, TheBotWinsWithTheGradesThePlayerOwnsByThen) {
    const Campaign campaign = GetParam();
    const std::string outcome = playToTheEnd(campaign, 11);
    EXPECT_EQ(outcome, "") << "level " << campaign.chapter + 1 << "-" << campaign.level + 1;
    if (layer_) {
        EXPECT_GT(layer_->getCombat()->ledger().GoldEarned(), 0);
        EXPECT_EQ(layer_->getKilledCount(), layer_->getSchedule().totalZombies);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, AutoplayLevelTest,
    ::testing::Values(Campaign{0, 0, {1, 1, 1, 1}}, Campaign{0, 1, {1, 1, 1, 1}},
                      Campaign{0, 2, {1, 1, 1, 1}}, Campaign{0, 3, {1, 1, 1, 1}},
                      Campaign{0, 4, {1, 1, 1, 1}}, Campaign{0, 5, {1, 1, 1, 1}},
                      Campaign{0, 6, {1, 1, 1, 1}}, Campaign{0, 7, {1, 1, 1, 1}},
                      Campaign{0, 8, {1, 1, 1, 1}}, Campaign{0, 9, {1, 1, 1, 1}},
                      Campaign{1, 0, {2, 2, 2, 2}}, Campaign{2, 0, {3, 3, 3, 2}},
                      Campaign{3, 0, {4, 3, 3, 3}}, Campaign{4, 0, {4, 4, 4, 3}}),
    [](const ::testing::TestParamInfo<Campaign>& info) {
        return "Level_" + std::to_string(info.param.chapter + 1) + "_" +
               std::to_string(info.param.level + 1);
    });

}  // namespace
