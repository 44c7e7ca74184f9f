/*
 * Plays small levels through the launcher and checks the scene as the level timer moves it on:
 * banners, spawning, walking, drawing order, weapon buttons and the fit to the window. Groups
 * carry distinct hp values where a test must trace a live record back to the schedule. Many tests
 * stop one tick before a change and then run a single tick, which ties the change to that tick. A
 * second part feeds broken levels and a broken weapon table to the launcher, expecting an error
 * and no running scene. The last test checks the zombie sprite by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/ZombieSprite.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"

namespace {

using gametest::GameSceneFixture;
using gametest::walker;

// Groups told apart by their hp, so that a live record shows which group it came from.
_ZombieInfo group(int count, int kind, int road, int hp, int speed = 120) {
    _ZombieInfo row = walker(count, kind);
    row.road_index = road;
    row.hp = hp;
    row.speed = speed;
    return row;
}

// What the level timer should have started by the end of tick `tick` of a wave: the scheduled
// zombies of that wave due by then, tick by tick, in queue order within a tick.
std::vector<int> dueHps(const SpawnSchedule& schedule, int wave, int tick) {
    // Integer division puts a spawn time into its tick: 246 ms belongs to tick 2. With 24 zombies
    // per wave, wave 1 covers queue places 24 to 47. Looping over ticks outside and the queue
    // inside gives the order in which the records should appear.
    std::vector<int> hps;
    for (int t = 0; t <= tick; ++t) {
        for (int i = wave * schedule.zombiesPerWave; i < (wave + 1) * schedule.zombiesPerWave;
             ++i) {
            if (schedule.scheduled(i).spawnTimeMs / 100 == t) {
                hps.push_back(schedule.scheduled(i).hp);
            }
        }
    }
    return hps;
}

// Lists hp in slot order, so comparing it with dueHps checks order as well as number. This works
// only while nothing has been hit.
std::vector<int> liveHps(const GameLayer& layer) {
    std::vector<int> hps;
    for (const _zombiedata& zombie : layer.getLiveZombies()) {
        hps.push_back(zombie.hp);
    }
    return hps;
}

class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, TheIntroBannerAndTouchesFollowTheTimerTicks) {
    // Six zombies split into three waves of two.
    writeLevel(100, 6000, {group(6, 1, 1, 100)});
    ASSERT_NE(play().layer, nullptr);

    tickTo(kPhaseIntro, 1);
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner), 1) << "the intro banner";
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthDim), 1) << "the dimming layer";
    EXPECT_FALSE(layer_->isTouchEnabled());

    // The banner count is still one at tick 19 and two after the next tick, so the wave banner
    // belongs to tick 20.
    tickTo(kPhaseIntro, 19);
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner), 1);
    ticks(1);
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner), 2) << "the first wave's banner";

    // Touches stay off through tick 49. The fiftieth tick starts the first wave and turns them on
    // together.
    tickTo(kPhaseIntro, 49);
    EXPECT_FALSE(layer_->isTouchEnabled());
    ticks(1);
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWave1);
    EXPECT_TRUE(layer_->isTouchEnabled());
}

TEST_F(GameSceneTest, ZombiesAppearOnTheirSpawnTicksInQueueOrder) {
    // 24 zombies a wave over 12 ticks: some ticks must start several.
    writeLevel(100, 3000, {group(24, 1, 1, 101), group(24, 3, 2, 102), group(24, 7, 1, 103)});
    ASSERT_NE(play(3).layer, nullptr);
    const SpawnSchedule& schedule = layer_->getSchedule();
    ASSERT_EQ(schedule.zombiesPerWave, 24);

    tickTo(kPhaseWave1, 0);
    bool sharedTick = false;
    // The end is inclusive: the tick at which the wave's duration is reached may still start
    // zombies, and it also moves the phase on, as checked after the loop.
    for (int tick = 0; tick <= schedule.waveDurationMs[0] / 100; ++tick) {
        if (tick > 0) {
            ticks(1);
        }
        const std::vector<int> expected = dueHps(schedule, 0, tick);
        ASSERT_EQ(liveHps(*layer_), expected) << "tick " << tick;
        // Looks for a tick that added two or more zombies: 3 due before and 5 now gives 3 + 2 <=
        // 5. Tick 0 is left out because it has no tick before it to compare with.
        sharedTick = sharedTick || (tick > 0 && expected.size() >= 2 &&
                                    dueHps(schedule, 0, tick - 1).size() + 2 <= expected.size());
        // A record's slot is also its sprite's tag and the number stored in the sprite. The three
        // must agree, or a sprite would lead to another zombie's record.
        for (std::size_t slot = 0; slot < layer_->getLiveZombies().size(); ++slot) {
            const _zombiedata& zombie = layer_->getLiveZombies()[slot];
            EXPECT_EQ(layer_->getChildByTag(static_cast<int>(slot)), zombie.sprite);
            EXPECT_EQ(zombie.sprite->GetZombieData(), static_cast<int>(slot));
        }
    }
    EXPECT_TRUE(sharedTick);
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWave1Finishing);
}

TEST_F(GameSceneTest, AWaveEndsOnItsKillsAndThePauseShowsItsBannerAtTick20) {
    writeLevel(100, 3000, {group(6, 1, 1, 100)});
    ASSERT_NE(play().layer, nullptr);
    // Five ticks beyond the end of spawning, the phase has not moved on: time alone does not end a
    // wave.
    tickTo(kPhaseWave1Finishing, layer_->getSchedule().waveDurationMs[0] / 100 + 5);
    EXPECT_EQ(layer_->getLiveZombies().size(), 2u);

    // Two kills are the whole wave here, so setting the counter stands for shooting both zombies.
    layer_->setKilledCount(2);
    ticks(1);
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWave1Pause);
    EXPECT_TRUE(layer_->getLiveZombies().empty()) << "the wave's records are cleared";

    // Earlier banners may still be children of the layer, so the test looks for one more than
    // before and not for a fixed number.
    const int bannersBefore = childrenAtDepth(GameLayer::kDepthBanner);
    tickTo(kPhaseWave1Pause, 19);
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner), bannersBefore);
    ticks(1);
    EXPECT_EQ(childrenAtDepth(GameLayer::kDepthBanner), bannersBefore + 1);
    // The pause also lasts 50 ticks; the one after tick 49 begins the next wave.
    tickTo(kPhaseWave1Pause, 49);
    ticks(1);
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWave2);
    EXPECT_FALSE(layer_->getLiveZombies().empty()) << "wave 2's first zombie starts at once";
}

TEST_F(GameSceneTest, ZombiesWalkFromTheLeftEdgeToTheirEndPointsAndStop) {
    // Both roads, a boss, the leaping boss and a slow animator.
    writeLevel(1000000, 600,
               {group(2, 1, 1, 100, 200), group(2, 3, 2, 100, 150), group(1, 13, 1, 900, 100),
                group(1, 11, 1, 900, 100), group(3, 6, 2, 100, 120)});
    ASSERT_NE(play(5).layer, nullptr);
    tickTo(kPhaseWave1, 0);
    // One wave of three zombies starts over 246 ms; stop at the end of its spawning.
    tickTo(kPhaseWave1Finishing, layer_->getSchedule().waveDurationMs[0] / 100);
    // A copy, so the loop after the walk compares against the lanes, end points and sprites
    // recorded at this moment.
    const std::vector<_zombiedata> live = layer_->getLiveZombies();
    ASSERT_EQ(live.size(), 3u);
    for (const _zombiedata& zombie : live) {
        EXPECT_EQ(zombie.sprite->getAnchorPoint(), engine::Point(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(zombie.sprite->getPositionY(), static_cast<float>(zombie.laneY));
        EXPECT_LT(zombie.sprite->getPositionX(), zombie.endPoint.x);
        if (zombie.roadIndex == 2) {
            EXPECT_GE(zombie.laneY, 176);
        }
        ASSERT_NE(zombie.hpBar, nullptr);
        EXPECT_EQ(zombie.hpBar->getParent(), zombie.sprite);
        EXPECT_FLOAT_EQ(zombie.hpBar->getPercentage(), 100.0f);
        EXPECT_FALSE(zombie.hpBarBack->isVisible()) << "until the first hit";
    }

    // Twelve seconds of frames, enough for the zombies to arrive and stop.
    frames(60 * 12, 1.0f / 60.0f);
    for (const _zombiedata& zombie : live) {
        // Kind 11 moves in whole steps as long as its speed value and stops at the last one that
        // fits. With an end point at x = 250 and a speed of 100, the cast gives 2 steps and the
        // expected x is 200. The other kinds stop at the end point itself.
        const float expectedX =
            zombie.kind == 11
                ? static_cast<float>(static_cast<int>(zombie.endPoint.x / zombie.speed) *
                                     zombie.speed)
                : zombie.endPoint.x;
        EXPECT_NEAR(zombie.sprite->getPositionX(), expectedX, 1e-3) << "kind " << zombie.kind;
        EXPECT_FLOAT_EQ(zombie.sprite->getPositionY(), zombie.endPoint.y);
    }
    const float settledX = live.front().sprite->getPositionX();
    // A further second of frames must not move it, which tells a real stop from a slow walk.
    frames(60, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(live.front().sprite->getPositionX(), settledX) << "it stays at the barricade";
}

TEST_F(GameSceneTest, LowerZombiesAreDrawnInFrontAndTheLeapingBossBehindAll) {
    writeLevel(1000000, 30000, {group(20, 1, 1, 100), group(20, 3, 2, 100), group(2, 11, 1, 900)});
    ASSERT_NE(play(9).layer, nullptr);
    tickTo(kPhaseWave1Finishing, layer_->getSchedule().waveDurationMs[0] / 100);
    // The 42 zombies of the level make 14 per wave, all of them alive because nothing was shot.
    ASSERT_EQ(layer_->getLiveZombies().size(), 14u);

    // Sorting puts the children in drawing order, so a child's index tells when it is drawn.
    // Without this call the list could still be in the order of insertion.
    layer_->sortAllChildren();
    std::map<const engine::Node*, std::size_t> drawIndex;
    for (std::size_t i = 0; i < layer_->getChildren().size(); ++i) {
        drawIndex[layer_->getChildren()[i]] = i;
    }
    const std::vector<_zombiedata>& live = layer_->getLiveZombies();
    for (const _zombiedata& a : live) {
        // The leaping boss has a fixed depth of 50. A lane within the field's 320 points gives at
        // least 800 - 320 = 480, so the boss is drawn behind every walker.
        if (a.kind == 11) {
            EXPECT_EQ(a.sprite->getZOrder(), 50);
            continue;
        }
        EXPECT_EQ(a.sprite->getZOrder(), 800 - a.laneY);
        for (const _zombiedata& b : live) {
            // Zombies on the same lane have equal depths, so no order between them is asked for.
            if (b.kind != 11 && a.laneY < b.laneY) {
                EXPECT_GT(drawIndex[a.sprite], drawIndex[b.sprite])
                    << "lane " << a.laneY << " must be drawn after lane " << b.laneY;
            }
        }
    }
}

TEST_F(GameSceneTest, AKnockBackPushesLeftAndReturnsWhileTheWalkGoesOn) {
    _ZombieInfo pushed = group(3, 1, 1, 100, 60);
    // The push distance comes from the level row, so the group must carry one for the knock-back
    // to show.
    pushed.displacement = 12;
    writeLevel(100, 600, {pushed});
    ASSERT_NE(play().layer, nullptr);
    tickTo(kPhaseWave1, 0);
    ASSERT_EQ(layer_->getLiveZombies().size(), 1u);
    engine::Node* sprite = layer_->getLiveZombies()[0].sprite;
    frames(60, 1.0f / 60.0f);
    const float before = sprite->getPositionX();
    layer_->Zombie_Displacement_Back(0);
    // After 0.05 s the push must outweigh the walk to the right, which never stops.
    frames(3, 1.0f / 60.0f);
    EXPECT_LT(sprite->getPositionX(), before) << "pushed to the left";
    // At 0.25 s the push has been undone. The walk went on meanwhile, so the zombie is ahead of
    // where it was hit and not merely back there.
    frames(12, 1.0f / 60.0f);
    EXPECT_GT(sprite->getPositionX(), before) << "back where it was hit and walking on";
}

TEST_F(GameSceneTest, ClearAllFadesTheZombiesOutAndStopsTheTimer) {
    writeLevel(100, 600, {group(3, 1, 1, 100)});
    ASSERT_NE(play().layer, nullptr);
    tickTo(kPhaseWave1, 0);
    ASSERT_EQ(layer_->getLiveZombies().size(), 1u);
    // Kept for comparing addresses only. Once the fade has removed the sprite it may no longer
    // exist, so it must not be dereferenced after the frames below.
    const engine::Node* sprite = layer_->getLiveZombies()[0].sprite;
    layer_->ClearALL();
    EXPECT_FALSE(layer_->getHeroSprite()->isVisible());
    frames(40, 1.0f / 60.0f);
    const auto& children = layer_->getChildren();
    EXPECT_EQ(std::find(children.begin(), children.end(), sprite), children.end());
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseStopped);
}

TEST_F(GameSceneTest, TakingTheKnifeShowsItsHintOncePerRun) {
    writeLevel(100, 600, {group(3, 1, 1, 100)});
    ASSERT_NE(play().layer, nullptr);
    ticks(2);
    EXPECT_EQ(layer_->getWeaponTable().currentWeapon, KZTypeWeaponPistol);
    const auto& buttons = layer_->getWeaponButtons();
    EXPECT_FALSE(buttons[KZTypeWeaponPistol]->isEnabled()) << "the weapon in hand";
    // Activated directly and not tapped: only two ticks have passed and the layer takes no touches
    // until the intro ends.
    buttons[KZTypeWeaponKnife]->activate();
    EXPECT_EQ(layer_->getWeaponTable().currentWeapon, KZTypeWeaponKnife);
    EXPECT_FALSE(buttons[KZTypeWeaponKnife]->isEnabled());
    EXPECT_TRUE(buttons[KZTypeWeaponPistol]->isEnabled());
    EXPECT_FALSE(layer_->getHeroSprite()->isVisible());
    EXPECT_NE(layer_->getKnifeHintSprite(), nullptr);
    frames(60 * 5, 1.0f / 60.0f);
    EXPECT_EQ(layer_->getKnifeHintSprite(), nullptr) << "the hint removes itself";

    // The knife's own button is disabled while the knife is in hand, so another weapon has to be
    // taken before it can be chosen again.
    buttons[KZTypeWeaponRocket]->activate();
    EXPECT_TRUE(layer_->getHeroSprite()->isVisible());
    // The mark that the hint was shown sits in the shared DataManage record, which the fixture
    // resets for each test; this second choice must find it set.
    buttons[KZTypeWeaponKnife]->activate();
    EXPECT_EQ(layer_->getKnifeHintSprite(), nullptr) << "not a second time in one run";
}

TEST_F(GameSceneTest, AWideWindowGetsSideBarsAndANarrowOneNone) {
    writeLevel(100, 600, {group(3, 1, 1, 100)});
    // A 16:9 window is about 568.9 design points wide, which leaves roughly 44.4 on each side of
    // the 480-point field.
    setWindow(engine::Size(320.0f * 16.0f / 9.0f, 320.0f));
    ASSERT_NE(play().layer, nullptr);
    ticks(1);
    EXPECT_EQ(layer_->getParent()->getChildrenCount(), 3u) << "the layer and two bars";
    EXPECT_FLOAT_EQ(layer_->getScale(), 1.0f);
    EXPECT_NEAR(layer_->getPositionX(), (320.0f * 16.0f / 9.0f - 480.0f) / 2.0f, 1e-3);
}

TEST_F(GameSceneTest, AFourByThreeWindowFitsTheFieldWithoutBars) {
    writeLevel(100, 600, {group(3, 1, 1, 100)});
    // The window is about 426.7 points wide, less than the field's 480, so the field shrinks to
    // about 0.89 of its size and becomes some 284 points high, within the 320 available.
    setWindow(engine::Size(320.0f * 4.0f / 3.0f, 320.0f));
    ASSERT_NE(play().layer, nullptr);
    ticks(1);
    EXPECT_EQ(layer_->getParent()->getChildrenCount(), 1u);
    const engine::Point topRight = layer_->convertToWorldSpace(engine::Point(480.0f, 320.0f));
    EXPECT_NEAR(topRight.x, 320.0f * 4.0f / 3.0f, 1e-2) << "the field fills the width";
    EXPECT_LE(topRight.y, 320.0f + 1e-3);
}

struct RefusedLevel {
    // Empty: a level that has no file at all.
    const char* fixture;
    // A piece of text that the launch error has to contain.
    const char* problem;
};

class RefusedLevelTest : public GameSceneFixture,
                         public ::testing::WithParamInterface<RefusedLevel> {};

TEST_P(RefusedLevelTest, IsToldWithTheFileAndTheProblemAndNothingIsShown) {
    const bool hasFile = *GetParam().fixture != '\0';
    if (hasFile) {
        useLevelFixture(GetParam().fixture);
    }
    engine::LogCapture log;
    // The second form plays chapter 7, level 3 with seed 7, a level nobody wrote, so the error
    // must name L_7_3.plist.
    const GameLauncher::Launch launch = hasFile ? play() : play(7, 7, 3);
    EXPECT_EQ(launch.layer, nullptr);
    EXPECT_NE(launch.error.find(hasFile ? "L_0_0.plist" : "L_7_3.plist"), std::string::npos)
        << launch.error;
    EXPECT_NE(launch.error.find(GetParam().problem), std::string::npos) << launch.error;
    // The same text has to reach the caller, one message box and the log.
    const auto boxes = engine::MessageBox::journal();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, launch.error);
    EXPECT_TRUE(log.contains(launch.error));
    // Frames are run so that a scene merely queued for the next frame would show up as well.
    ticks(3);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

// Every broken level fixture, the same files the content checker must report; the part of the
// message that names the fault.
const RefusedLevel kRefusedLevels[] = {
    RefusedLevel{"", "missing"},
    RefusedLevel{"truncated.plist", "property list"},
    RefusedLevel{"no_data.plist", "\"data\""},
    RefusedLevel{"missing_speed.plist", "\"speed\""},
    RefusedLevel{"missing_time_interval.plist", "\"time_interval\""},
    RefusedLevel{"total_not_multiple_of_three.plist", "three"},
    RefusedLevel{"no_zombies.plist", "three"},
    RefusedLevel{"short_wave.plist", "100 ms"},
    RefusedLevel{"kind_0.plist", "zombie_index 0"},
    RefusedLevel{"kind_18.plist", "zombie_index 18"},
    RefusedLevel{"road_3.plist", "road_index 3"},
    RefusedLevel{"hp_not_a_number.plist", "hp 0"},
    RefusedLevel{"speed_0.plist", "speed 0"},
    RefusedLevel{"frequency_19_boss.plist", "frequency 19"},
    RefusedLevel{"gold_negative.plist", "gold -4"},
    RefusedLevel{"range_481.plist", "range 481"}};

// Instances are numbered from zero in list order, so a failure ending in /3 is the
// missing_speed.plist entry.
INSTANTIATE_TEST_SUITE_P(MalformedLevels, RefusedLevelTest, ::testing::ValuesIn(kRefusedLevels));

// Walks the fixture folder and looks each broken level up in the list, so adding such a file
// without an entry fails here. Files that are not property lists, the good level and the weapon
// tables are passed over.
TEST(RefusedLevelList, HoldsEveryBrokenLevelFixture) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GRAVELURK_FIXTURES_DIR) + "/levels")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".plist" || name == "good.plist" ||
            name.rfind("weapons_", 0) == 0) {
            continue;
        }
        EXPECT_TRUE(std::any_of(std::begin(kRefusedLevels), std::end(kRefusedLevels),
                                [&](const RefusedLevel& level) { return name == level.fixture; }))
            << name << " is checked by the content checker but never opened by the game";
    }
}

TEST_F(GameSceneTest, ABrokenWeaponTableIsRefusedLikeABrokenLevel) {
    // The level itself is valid, so the refusal can only come from the weapon table. The fixture
    // has already copied a good table to that name, hence the overwrite.
    writeLevel(100, 600, {group(3, 1, 1, 100)});
    std::filesystem::copy_file(std::string(GRAVELURK_FIXTURES_DIR) + "/levels/weapons_broken.plist",
                               folder() + "/weapon_rating.plist",
                               std::filesystem::copy_options::overwrite_existing);
    const GameLauncher::Launch launch = play();
    EXPECT_EQ(launch.layer, nullptr);
    EXPECT_NE(launch.error.find("weapon_rating.plist"), std::string::npos) << launch.error;
    EXPECT_EQ(engine::MessageBox::journal().size(), 1u);
}

}  // namespace

namespace {

// Runs without the scene fixture, so it brings its own autorelease pool and clears the
// process-wide message box journal itself.
TEST(ZombieSpriteTest, AMissingFrameIsToldOnceAndGivesAnEmptySprite) {
    engine::AutoreleasePool pool;
    engine::MessageBox::clearJournal();
    engine::LogCapture log;
    ZombieSprite* sprite = ZombieSprite::spriteWithSpriteFrameName("no-such-zombie0001.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 0.0f);
    EXPECT_TRUE(log.contains("no-such-zombie0001.png"));
    ASSERT_EQ(engine::MessageBox::journal().size(), 1u);
    EXPECT_EQ(engine::MessageBox::journal()[0].title, "Assert error");
    // The box must name the source file and the function; the text stops before the line number,
    // so moving the code does not break the test.
    EXPECT_NE(engine::MessageBox::journal()[0].message.find(
                  "ZombieSprite.cpp function:spriteWithSpriteFrameName line:"),
              std::string::npos);
    // Asks for the same missing frame again; the count must stay at one.
    ZombieSprite::spriteWithSpriteFrameName("no-such-zombie0001.png");
    EXPECT_EQ(engine::MessageBox::journal().size(), 1u) << "one box per missing frame";
    sprite->SetZombieData(7);
    EXPECT_EQ(sprite->GetZombieData(), 7);
}

}  // namespace
