#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Classes/GameLayer.h"
#include "Classes/ZombieSprite.h"
#include "GameSceneFixture.h"
#include "engine/core/MessageBox.h"

namespace {

// The shipped levels and weapon table as the build leaves them in the resources, each level
// opened and played for a while: a level the game refuses, a zombie whose frames no sheet holds
// or a level that never sends anyone fails here rather than in a player's hands.
class CommittedLevelsTest : public gametest::GameSceneFixture,
                            public ::testing::WithParamInterface<int> {
protected:
    CommittedLevelsTest() { std::filesystem::remove(folder() + "/weapon_rating.plist"); }
};

TEST_P(CommittedLevelsTest, OpensAndSendsZombiesThatAllHaveTheirFrames) {
    const int chapter = GetParam() / 10;
    const int level = GetParam() % 10;
    const GameLauncher::Launch launch = play(11, chapter, level);
    ASSERT_NE(launch.layer, nullptr) << launch.error;

    std::set<int> kindsSeen;
    for (int tick = 0; tick < 400; ++tick) {
        ticks(1);
        for (const _zombiedata& zombie : layer_->getLiveZombies()) {
            ASSERT_NE(zombie.sprite, nullptr);
            EXPECT_GT(zombie.sprite->getContentSize().width, 0.0f)
                << "kind " << zombie.kind << " has no first frame";
            kindsSeen.insert(zombie.kind);
        }
    }
    EXPECT_FALSE(kindsSeen.empty()) << "no zombie started in 40 s";
    EXPECT_TRUE(engine::MessageBox::journal().empty());
}

INSTANTIATE_TEST_SUITE_P(AllFifty, CommittedLevelsTest, ::testing::Range(0, 50),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "L_" + std::to_string(info.param / 10) + "_" +
                                    std::to_string(info.param % 10);
                         });

}  // namespace
