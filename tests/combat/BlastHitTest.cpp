/*
 * Drives the collision passes of the combat field over hand-placed zombies and projectiles, then
 * compares hit points and the recorded event lines. Each test sets up the fixture, adds zombies
 * and shots, runs one pass and reads the results; moving a shot between passes stands in for its
 * flight. Event order is part of what is checked, because whole line lists are compared.
 * Projectiles are addressed by index, which works because spent ones stay in the list until
 * nothing flies any more.
 */
#include <string>
#include <vector>

#include "tests/combat/FieldFixture.h"

namespace combat {
namespace {

using Lines = std::vector<std::string>;

// Shot kinds and weapon indices are numbered differently here: a bullet is shot kind 2 but the
// pistol is weapon 1, and a grenade is shot kind 3 but its launcher is weapon 2.
class BlastHitTest : public FieldFixture {};

// The shot starts on its own target, so the first pass already counts it as landed. It was the
// only projectile, which is why the list is cleared in the same pass.
TEST_F(BlastHitTest, AGrenadeLandingOnNothingExplodesWhereItLands) {
    AddShot(3, {192, 235}, {192, 235});
    field.CollisionDetection_Weapon_LiuDan();
    EXPECT_EQ(events.lines, (Lines{"hidden 0", "impact 31 (192,235)", "cleared"}));
}

TEST_F(BlastHitTest, TheGrenadeBlastHurtsEveryZombieTouchingIts65PointBox) {
    // Blast damage is looked up by the weapon in hand, not taken from the shot. Index 2 holds 40,
    // so a touched zombie drops from 100 to 60, while the shot's own damage of 30 plays no part.
    field.Setup().currentWeapon = 2;
    // The box around (100, 100) spans x 68 ... 133.
    AddZombie(113, 0);     // body from x 133: touches the box
    AddZombie(113.5f, 0);  // body from x 133.5: clear of it
    AddZombie(30, 0);      // body up to x 64: clear
    AddZombie(40, 0);      // body over x 60 ... 74
    AddShot(3, {100, 100}, {100, 100}, true);
    field.CollisionDetection_Weapon_LiuDan();
    const int hp[] = {60, 100, 100, 60};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(zombies[slot].hp, hp[slot]) << slot;
    }
    EXPECT_EQ(events.Only("impact"),
              (Lines{"impact 31 (100,100)", "impact 32 (140,80)", "impact 32 (67,80)"}));
    // The victim's blood comes between its HP bar and its knock-back.
    const Lines firstVictim(events.lines.begin() + 2, events.lines.begin() + 7);
    EXPECT_EQ(firstVictim,
              (Lines{"tint 0", "hpbar 0 60", "impact 32 (140,80)", "knockback 0", "hpback 0"}));
}

TEST_F(BlastHitTest, AGrenadeInFlightGoesOffOnTheZombieItTouches) {
    AddZombie(200, 0);  // body over x 220 ... 234
    AddShot(3, {225, 100}, {192, 235});
    field.CollisionDetection_Weapon_LiuDan();
    EXPECT_EQ(events.Only("impact 31"), (Lines{"impact 31 (225,100)"}));
    EXPECT_EQ(zombies[0].hp, 89);  // the pistol in hand sets the blast's damage
}

// The grenade lands far from the zombie and leaves it unhurt. Its spent entry must stay in the
// list while the bullet flies, or the bullet's index would no longer be valid for the move. The
// bullet then deals its own 30, leaving 70.
TEST_F(BlastHitTest, ABulletInFlightOutlivesTheGrenadeAndStillHits) {
    AddZombie(100, 0);
    AddShot(3, {192, 235}, {192, 235});
    const std::size_t bullet = AddShot(2, {300, 150});
    field.CollisionDetection_Weapon_LiuDan();
    ASSERT_EQ(projectiles.size(), 2u);
    MoveShot(bullet, {125, 100});
    field.CollisionDetection();
    EXPECT_EQ(zombies[0].hp, 70);
    EXPECT_TRUE(projectiles.empty());
}

TEST_F(BlastHitTest, TheGrenadeFlashPointsAtItselfBesideZombiesAndAtItsTargetWithout) {
    for (bool withZombie : {true, false}) {
        // Both rounds run on the same fixture, so everything the first one left behind has to go;
        // otherwise the grenade would not be number 0 and old event lines would be compared again.
        zombies.clear();
        projectiles.clear();
        events.lines.clear();
        if (withZombie) {
            // Only the zombie's presence matters: its body starts at y 266, well above the grenade
            // at y 190, so nothing is hit.
            AddZombie(0, 250);
        }
        const std::size_t grenade = AddShot(3, {400, 190}, {192, 235});
        projectiles[grenade].opaque = false;
        projectiles[grenade].revealed = false;
        field.CollisionDetection_Weapon_LiuDan();
        EXPECT_EQ(events.lines, (Lines{"revealed 0", withZombie ? "flash 2 (400,190) #0"
                                                                : "flash 2 (192,235) #0"}));
    }
}

TEST_F(BlastHitTest, ARocketGoesOffOnTheFirstZombieAndItsBlastHurtsTheRest) {
    field.Setup().currentWeapon = 0;  // the knife was taken in hand while the rocket flew
    AddZombie(100, 0);                // body over x 120 ... 134, inside the blast
    AddZombie(150, 0);                // body over x 170 ... 184, where the rocket touches
    AddZombie(0, 0);                  // body over x 20 ... 34, outside
    AddShot(4, {180, 100});
    field.CollisionDetection_AllZombie();
    // 100 - 7, the knife's damage. The zombie that set the rocket off gets the same blast as its
    // neighbour and no direct hit on top.
    EXPECT_EQ(zombies[0].hp, 93);
    EXPECT_EQ(zombies[1].hp, 93);
    EXPECT_EQ(zombies[2].hp, 100);
    EXPECT_EQ(events.Only("impact"),
              (Lines{"impact 41 (180,100)", "impact 42 (127,144)", "impact 42 (177,144)"}));
    EXPECT_EQ(events.Only("trail"), (Lines{"trail hidden 0", "trail removed 0"}));
    EXPECT_TRUE(projectiles.empty());
}

// The rocket does touch the body at x 0 to 14, yet the first pass must leave no event at all,
// since the final comparison covers both passes. At x -101 the rocket has left the field and is
// retired without an explosion.
TEST_F(BlastHitTest, ARocketReachingInFromTheLeftEdgeDoesNotGoOffThere) {
    AddZombie(-20, 0);  // body over x 0 ... 14
    AddShot(4, {0, 100});
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(zombies[0].hp, 100);
    ASSERT_EQ(projectiles.size(), 1u);
    MoveShot(0, {-101, 100});
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(events.lines, (Lines{"hidden 0", "trail hidden 0", "trail removed 0", "cleared"}));
}

TEST_F(BlastHitTest, ARocketPastTheMuzzleLightsItsFlameAndFlashes) {
    const std::size_t rocket = AddShot(4, {400, 180});
    projectiles[rocket].opaque = false;
    projectiles[rocket].revealed = false;
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(events.lines,
              (Lines{"revealed 0", "trail shown 0 (400,180)", "flash 3 (-110,100) #0"}));
}

// The third rocket is already spent, but its flame waits behind the second one, which is still
// flying. Once that one leaves at x -101, flames 1 and 2 go in the same pass.
TEST_F(BlastHitTest, FlamesGoInFiringOrderAndTheListOnlyWhenNothingFlies) {
    AddShot(4, {300, 150});
    const std::size_t flying = AddShot(4, {300, 150});
    AddShot(4, {300, 150});
    projectiles[0].visible = false;
    projectiles[2].visible = false;
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(events.lines, (Lines{"trail removed 0"}));

    const std::size_t bullet = AddShot(2, {300, 150});
    events.lines.clear();
    MoveShot(flying, {-101, 150});
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(events.lines,
              (Lines{"hidden 1", "trail hidden 1", "trail removed 1", "trail removed 2"}));
    EXPECT_EQ(projectiles.size(), 4u);  // the bullet still flies

    events.lines.clear();
    projectiles[bullet].visible = false;
    field.CollisionDetection_AllZombie();
    EXPECT_EQ(events.lines, (Lines{"cleared"}));
}

}  // namespace
}  // namespace combat
