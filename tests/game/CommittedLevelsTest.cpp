#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/EffectFrames.h"
#include "Classes/GameLayer.h"
#include "Classes/GameResources.h"
#include "Classes/ZombieAttackFrames.h"
#include "Classes/ZombieLeapPlan.h"
#include "Classes/ZombieSprite.h"
#include "Classes/ZombieWalkTable.h"
#include "Classes/combat/BossDeath.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

namespace {

// Trees that do not generate the content (the sanitiser builds) have nothing to open.
bool contentBuilt() {
    return std::filesystem::exists(std::string(GRAVELURK_RESOURCES_DIR) + "/L_0_0.plist");
}

// The shipped levels and weapon table as the build leaves them in the resources, each level
// opened and played for a while: a level the game refuses, a zombie whose frames no sheet holds
// or a level that never sends anyone fails here rather than in a player's hands.
class CommittedLevelsTest : public gametest::GameSceneFixture,
                            public ::testing::WithParamInterface<int> {
protected:
    CommittedLevelsTest() { std::filesystem::remove(folder() + "/weapon_rating.plist"); }
};

TEST_P(CommittedLevelsTest, OpensAndSendsZombiesThatAllHaveTheirFrames) {
    if (!contentBuilt()) {
        GTEST_SKIP() << "the game's content is not built in " << GRAVELURK_RESOURCES_DIR;
    }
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

// A kind's frames must come with the sheets loaded for that kind alone, not only with some sheet
// another kind happens to bring along.
TEST(CommittedSheets, EveryKindBringsEveryFrameOfItsWalk) {
    if (!contentBuilt()) {
        GTEST_SKIP() << "the game's content is not built in " << GRAVELURK_RESOURCES_DIR;
    }
    engine::FileUtils::getInstance()->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    for (int kind = ZombieWalkTable::kFirstKind; kind <= ZombieWalkTable::kLastKind; ++kind) {
        engine::SpriteFrameCache::destroyInstance();
        _GlobleInfo level;
        level.zombieInfos = {gametest::walker(3, kind)};
        GameResources::loadGameResources(level);
        const engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        const ZombieWalkLook& look = *ZombieWalkTable::find(kind);
        std::vector<std::string> frames;
        for (int frame = 1; frame <= look.frameCount; ++frame) {
            frames.push_back(ZombieWalkTable::frameName(look, frame));
        }
        if (kind == ZombieWalkTable::kLeapingBoss) {
            frames.push_back(ZombieLeapPlan::kStandingFrame);
            frames.insert(frames.end(), ZombieLeapPlan::kCrouchFrames.begin(),
                          ZombieLeapPlan::kCrouchFrames.end());
            frames.insert(frames.end(), ZombieLeapPlan::kFlightFrames.begin(),
                          ZombieLeapPlan::kFlightFrames.end());
            frames.insert(frames.end(), ZombieLeapPlan::kLandingFrames.begin(),
                          ZombieLeapPlan::kLandingFrames.end());
        }
        for (const std::string& frame : frames) {
            EXPECT_NE(cache->spriteFrameByName(frame), nullptr) << "kind " << kind << ": " << frame;
        }
    }
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::destroyInstance();
}

// The frames a kind asks for when it attacks and, for bosses, when it dies, must come with the
// sheets loaded for that kind and the shared ones; the effects' frames with the sheets of any
// level. A frame missing here would only shorten its animation in play, so nothing else shows it.
TEST(CommittedSheets, EveryAttackDeathAndEffectAnimationFindsAllItsFrames) {
    if (!contentBuilt()) {
        GTEST_SKIP() << "the game's content is not built in " << GRAVELURK_RESOURCES_DIR;
    }
    engine::FileUtils::getInstance()->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    _GlobleInfo everyKind;
    for (int kind = ZombieWalkTable::kFirstKind; kind <= ZombieWalkTable::kLastKind; ++kind) {
        everyKind.zombieInfos.push_back(gametest::walker(3, kind));
        engine::SpriteFrameCache::destroyInstance();
        _GlobleInfo level;
        level.zombieInfos = {gametest::walker(3, kind)};
        GameResources::loadGameResources(level);
        const engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        const ZombieAttackFrames attack = ZombieAttackFrames::of(kind);
        std::vector<std::string> frames = attack.swing;
        frames.insert(frames.end(), attack.secondPart.begin(), attack.secondPart.end());
        frames.insert(frames.end(), attack.rest.begin(), attack.rest.end());
        combat::BossDeath death;
        if (combat::Boss_Dead(kind, engine::Point(240.0f, 100.0f), 50.0f, 10, death)) {
            for (int frame = 1; frame <= death.frames; ++frame) {
                frames.push_back(combat::BossDeathFrameName(death.sheet, frame));
            }
        }
        for (const std::string& frame : frames) {
            EXPECT_NE(cache->spriteFrameByName(frame), nullptr) << "kind " << kind << ": " << frame;
        }
    }
    engine::SpriteFrameCache::destroyInstance();
    GameResources::loadGameResources(everyKind);
    const engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& [effect, frames] : EffectFrames::all()) {
        for (const std::string& frame : frames) {
            EXPECT_NE(cache->spriteFrameByName(frame), nullptr) << effect << ": " << frame;
        }
    }
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::destroyInstance();
}

}  // namespace
