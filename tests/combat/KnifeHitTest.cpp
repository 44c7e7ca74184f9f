/*
 * Checks how a knife cut at one point wounds the zombies near it. The tests place zombies through
 * the fixture, cut with ZombieInRect_weapon_0, then compare hp and the recorded event lines. A
 * zombie that has been cut is not cut again until ClearSwipeHits, so a second wound needs that
 * call in between.
 */
#include <string>
#include <vector>

#include "Classes/combat/DesignArea.h"
#include "tests/combat/FieldFixture.h"

namespace combat {
namespace {

using Lines = std::vector<std::string>;

class KnifeHitTest : public FieldFixture {};

TEST_F(KnifeHitTest, OnePointCutsEveryZombieUnderItOncePerTouch) {
    AddZombie(270, 0);  // body over x 290 ... 304
    AddZombie(270, 0);
    field.ZombieInRect_weapon_0({295, 100}, 10);
    EXPECT_EQ(events.lines, (Lines{"tint 0", "hpback 0", "impact 11 (310,100)", "hpbar 0 93",
                                   "tint 1", "hpback 1", "impact 11 (310,100)", "hpbar 1 93"}));
    field.ZombieInRect_weapon_0({296, 101}, 10);
    EXPECT_EQ(zombies[0].hp, 93);

    field.ClearSwipeHits();
    field.ZombieInRect_weapon_0({296, 101}, 10);
    EXPECT_EQ(zombies[0].hp, 86);
    EXPECT_EQ(zombies[1].hp, 86);
}

TEST_F(KnifeHitTest, TheBoxReachesFivePointsAroundThePoint) {
    AddZombie(270, 0);
    field.ZombieInRect_weapon_0({284, 100}, 10);  // box up to x 289: short of the body
    EXPECT_EQ(zombies[0].hp, 100);
    field.ZombieInRect_weapon_0({285, 100}, 10);  // box up to x 290: touches it
    EXPECT_EQ(zombies[0].hp, 93);
}

TEST_F(KnifeHitTest, AResistedCutDoesATenthAndMarksTheZombie) {
    const std::size_t slot = AddZombie(270, 0);
    // Resistance lowers the loss from 7 hp to 1 and changes the impact code from 11 to 13.
    zombies[slot].resists[kKnife] = true;
    field.ZombieInRect_weapon_0({295, 100}, 10);
    EXPECT_EQ(zombies[slot].hp, 99);
    EXPECT_EQ(events.Only("impact"), (Lines{"impact 13 (310,100)"}));
    EXPECT_EQ(events.Only("mark"), (Lines{"mark 0 dao.png (0,40)"}));
}

TEST_F(KnifeHitTest, ACutThatEmptiesTheHpKills) {
    AddZombie(270, 0, 7);
    field.ZombieInRect_weapon_0({295, 100}, 10);
    EXPECT_FALSE(zombies[0].visible);
    EXPECT_EQ(events.Only("killed"), (Lines{"killed 0 gold 5 progress 10 body"}));
    events.lines.clear();
    // Without this call the once-per-touch rule alone could keep the event list empty, and the
    // test would prove nothing about dead zombies.
    field.ClearSwipeHits();
    field.ZombieInRect_weapon_0({295, 100}, 10);
    EXPECT_TRUE(events.lines.empty());  // the dead are not cut again
}

}  // namespace
}  // namespace combat
