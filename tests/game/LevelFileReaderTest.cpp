/*
 * Checks how a level's property list becomes a _GlobleInfo and which lists are turned away. The
 * level fixture builds each list in memory as nested dictionaries; a test may then alter one spot
 * before handing the tree to ReadData_Plist, together with the file name that error messages must
 * begin with. The result carries either a value or an error, so ok() is checked before the value
 * is used. Trees are made while an autorelease pool is open, and that pool stays open through the
 * read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/LevelFileReader.h"
#include "LevelFixture.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

using gametest::levelDictionary;
using gametest::walker;

const std::string kFile = LevelFileReader::fileName(2, 5);

// Returns the row inside the tree, not a copy, so an edit through it changes what the reader will
// see. The cast is unchecked: row 0 must exist and be a dictionary.
engine::Dictionary* firstRow(engine::Dictionary* root) {
    auto* rows = root->dictionaryForKey("data")->arrayForKey("zombie_info");
    return static_cast<engine::Dictionary*>(rows->objectAtIndex(0));
}

TEST(LevelFileReader, NamesLevelFilesByZeroBasedSceneAndStage) {
    EXPECT_EQ(LevelFileReader::fileName(0, 0), "L_0_0.plist");
    EXPECT_EQ(kFile, "L_2_5.plist");
}

TEST(LevelFileReader, ReadsTheHeaderAndEveryGroupValueInFieldOrder) {
    engine::AutoreleasePool pool;
    // The initializers follow the member order of _ZombieInfo, from kind 13 to gold 30. With the
    // second group the level has 3 + 3 = 6 zombies, which meets the multiple-of-three rule.
    _ZombieInfo group{13, 900, 3, 4, 2, 2, 3, 1010, 12, 7, 40, 1500, 25, 30};
    auto* root = levelDictionary(250, 60000, {group, walker(3, 6)});
    // A property list may hold a real integer, and a text that is no number reads as 0.
    firstRow(root)->setObject(engine::Integer::create(35), "gold");
    firstRow(root)->setObject(engine::String::create("lots"), "image_index");

    const auto result = LevelFileReader::ReadData_Plist(root, kFile);
    ASSERT_TRUE(result.ok()) << result.error;
    const _GlobleInfo& level = *result.value;
    EXPECT_EQ(level.heroHp, 250);
    EXPECT_EQ(level.levelSpawnTimeMs, 60000);
    ASSERT_EQ(level.zombieInfos.size(), 2u);
    const _ZombieInfo& read = level.zombieInfos[0];
    // Both lists keep the order of kGroupKeys, so that k also names the field that failed. Two
    // values differ from the group above: image_index was 4 but now holds a word and reads as 0,
    // and gold went from 30 to the integer 35.
    const int expected[] = {13, 900, 3, 0, 2, 2, 3, 1010, 12, 7, 40, 1500, 25, 35};
    const int actual[] = {read.zombie_index, read.hp,     read.count,       read.image_index,
                          read.road_index,   read.order,  read.attack_type, read.immunity_num,
                          read.displacement, read.damage, read.range,       read.frequency,
                          read.speed,        read.gold};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(actual[k], expected[k]) << LevelFileReader::kGroupKeys[k];
    }
    EXPECT_EQ(level.zombieInfos[1].zombie_index, 6);
}

TEST(LevelFileReader, RefusesLevelsThatAreNotWellFormedWithTheFileAndTheProblem) {
    // Alters the second of two groups, so the messages speak of zombie_info[1]. The groups hold 2
    // + 1 = 3 zombies, which keeps the total in order and leaves the altered field as the thing to
    // refuse.
    const auto with = [](auto change) {
        return [change] {
            _ZombieInfo odd = walker(1);
            change(odd);
            return levelDictionary(100, 60000, {walker(2), odd});
        };
    };
    // Starts from an acceptable level with one group of three and edits the finished tree. This
    // reaches what a _ZombieInfo cannot express, such as a missing key or an entry of the wrong
    // type.
    const auto editedRoot = [](std::function<void(engine::Dictionary*)> edit) {
        return [edit] {
            auto* root = levelDictionary(100, 60000, {walker(3)});
            edit(root);
            return root;
        };
    };
    // The tree is made by a function, not stored, so that it is built inside the pool that the
    // loop below opens for its turn.
    struct Case {
        const char* name;
        std::function<engine::Dictionary*()> make;
        const char* problem;
    };
    // Many values lie one step outside a limit, such as kinds 0 and 18 around the allowed 1 to 17.
    // A count of -2 would also bring the total to 2 - 2 = 0, yet the message expected is the
    // group's own, so a group's fields are judged before the total. In the last case wave 1 gets
    // 41 percent of the interval: -5000 becomes -2050 ms.
    const Case cases[] = {
        {"unreadable file", [] { return nullptr; },
         "the file is missing or is not a property list"},
        {"no data", editedRoot([](auto* root) { root->removeObjectForKey("data"); }),
         "there is no \"data\" dictionary"},
        {"data of the wrong type",
         editedRoot([](auto* root) { root->setObject(engine::String::create("x"), "data"); }),
         "there is no \"data\" dictionary"},
        {"no hero_hp", editedRoot([](auto* root) {
             root->dictionaryForKey("data")->removeObjectForKey("hero_hp");
         }),
         "\"data\" has no \"hero_hp\""},
        {"no time_interval", editedRoot([](auto* root) {
             root->dictionaryForKey("data")->removeObjectForKey("time_interval");
         }),
         "\"data\" has no \"time_interval\""},
        {"no zombie_info", editedRoot([](auto* root) {
             root->dictionaryForKey("data")->removeObjectForKey("zombie_info");
         }),
         "\"data\" has no \"zombie_info\" array"},
        {"a group that is no dictionary", editedRoot([](auto* root) {
             root->dictionaryForKey("data")
                 ->arrayForKey("zombie_info")
                 ->addObject(engine::String::create("row"));
         }),
         "zombie_info[1] is not a dictionary"},
        {"a group without speed",
         editedRoot([](auto* root) { firstRow(root)->removeObjectForKey("speed"); }),
         "zombie_info[0] has no \"speed\""},
        {"no groups", [] { return levelDictionary(100, 60000, {}); },
         "the level has 0 zombies; the total must be a positive multiple of three"},
        {"total not a multiple of three", [] { return levelDictionary(100, 60000, {walker(4)}); },
         "the level has 4 zombies; the total must be a positive multiple of three"},
        {"kind 0", with([](auto& g) { g.zombie_index = 0; }),
         "zombie_info[1] has zombie_index 0; allowed 1 to 17"},
        {"kind 18", with([](auto& g) { g.zombie_index = 18; }),
         "zombie_info[1] has zombie_index 18; allowed 1 to 17"},
        {"road 0", with([](auto& g) { g.road_index = 0; }),
         "zombie_info[1] has road_index 0; allowed 1 to 2"},
        {"road 3", with([](auto& g) { g.road_index = 3; }),
         "zombie_info[1] has road_index 3; allowed 1 to 2"},
        {"hero without hit points", [] { return levelDictionary(0, 60000, {walker(3)}); },
         "\"data\" has hero_hp 0; allowed 1 or more"},
        {"a zombie without hit points", with([](auto& g) { g.hp = 0; }),
         "zombie_info[1] has hp 0; allowed 1 or more"},
        {"attack cycle too short", with([](auto& g) { g.frequency = 19; }),
         "zombie_info[1] has frequency 19; allowed 20 or more"},
        {"attack type 4", with([](auto& g) { g.attack_type = 4; }),
         "zombie_info[1] has attack_type 4; allowed 1 to 3"},
        {"negative count", with([](auto& g) { g.count = -2; }),
         "zombie_info[1] has count -2; allowed 0 to 30000"},
        {"speed 0", with([](auto& g) { g.speed = 0; }),
         "zombie_info[1] has speed 0; allowed 1 or more"},
        {"range beyond the field", with([](auto& g) { g.range = 481; }),
         "zombie_info[1] has range 481; allowed 0 to 480"},
        {"a range that ends the walk past the hero", with([](auto& g) { g.range = -1; }),
         "zombie_info[1] has range -1; allowed 0 to 480"},
        {"a hit that heals", with([](auto& g) { g.damage = -3; }),
         "zombie_info[1] has damage -3; allowed 0 or more"},
        {"a kill that costs coins", with([](auto& g) { g.gold = -1; }),
         "zombie_info[1] has gold -1; allowed 0 or more"},
        {"a push towards the hero", with([](auto& g) { g.displacement = -4; }),
         "zombie_info[1] has displacement -4; allowed 0 or more"},
        {"too many zombies",
         [] {
             // Neither count exceeds 30000 and 30003 is a multiple of three, so only the cap on
             // the total can refuse this level.
             return levelDictionary(100, 60000, {walker(30000), walker(3)});
         },
         "the level has 30003 zombies; at most 30000 are allowed"},
        {"a wave of exactly 100 ms", [] { return levelDictionary(100, 385, {walker(3)}); },
         "time_interval 385 makes wave 3 last 100 ms; every wave must last more than 100 ms"},
        {"a negative schedule", [] { return levelDictionary(100, -5000, {walker(3)}); },
         "time_interval -5000 makes wave 1 last -2050 ms"},
    };
    for (const Case& c : cases) {
        // One pool for each case, opened before make() runs, so a tree does not outlive its turn.
        engine::AutoreleasePool pool;
        const auto result = LevelFileReader::ReadData_Plist(c.make(), kFile);
        EXPECT_FALSE(result.ok()) << c.name;
        // Searching backwards from position 0 can match only at the very front, so the message has
        // to open with the file name. The problem text may stand anywhere in it.
        EXPECT_EQ(result.error.rfind(kFile + ": ", 0), 0u) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos)
            << c.name << ": " << result.error;
    }
}

// The counterpart of the refusals: values on the limit must pass. The counts 2 + 0 + 1 give the
// required multiple of three and show that an empty group is allowed.
TEST(LevelFileReader, AcceptsLevelsAtTheEdgesOfEveryRule) {
    engine::AutoreleasePool pool;
    // The lower limits. One less in hp, range, damage, gold, displacement, frequency or speed is
    // out of bounds.
    _ZombieInfo low = walker(2, 1);
    low.hp = 1;
    low.range = 0;
    low.damage = 0;
    low.gold = 0;
    low.displacement = 0;
    low.frequency = 20;
    low.speed = 1;
    // The upper limits: kind 17, road 2, attack type 3 and range 480, where 18, 3, 4 and 481 are
    // refused.
    _ZombieInfo high = walker(1, 17);
    high.road_index = 2;
    high.attack_type = 3;
    high.range = 480;
    // 389 ms: wave 3 lasts 101 ms.
    const auto result =
        LevelFileReader::ReadData_Plist(levelDictionary(1, 389, {low, walker(0, 5), high}), kFile);
    EXPECT_TRUE(result.ok()) << result.error;
}

}  // namespace
