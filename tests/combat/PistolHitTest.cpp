/*
 * Checks what one CollisionDetection pass does with pistol shots, the projectiles added with
 * weapon 2. The tests put zombies and shots in the fixture's shared lists, run the pass, and read
 * the outcome from hp, the projectile list and the recorded events. Where whole event lists are
 * compared, the order of the effects is fixed too. Loops over cases empty the shared lists first,
 * since entries would otherwise carry over from one case to the next.
 */
#include <string>
#include <vector>

#include "Classes/combat/DesignArea.h"
#include "tests/combat/FieldFixture.h"

namespace combat {
namespace {

using Lines = std::vector<std::string>;

class PistolHitTest : public FieldFixture {};

TEST_F(PistolHitTest, PrecedenceDecidesWhoIsHitAndHow) {
    struct Case {
        const char* name;
        std::vector<engine::Point> zombieAt;
        engine::Point shot;
        int hitSlot;  // -1: nobody
        bool headShot;
    };
    // Zombies placed here fill the slots before and after the one that is to be hit, well out of
    // reach of the shot at (125,100).
    const engine::Point far(300, 200);
    const Case cases[] = {
        {"a box on head and body is a body hit", {{100, 0}}, {132, 142}, 0, false},
        {"a box on the head alone is a head shot", {{100, 0}}, {138, 160}, 0, true},
        {"the lowest slot takes the shot",
         {far, far, {100, 0}, far, far, {100, 0}},
         {125, 100},
         2,
         false},
        {"a box reaching in from x = 0 hits nothing", {{-20, 0}}, {0, 100}, -1, false},
        {"nor from left of it", {{-20, 0}}, {-2, 100}, -1, false},
        {"one point in, it hits", {{-20, 0}}, {1, 100}, 0, false},
    };
    for (const Case& c : cases) {
        zombies.clear();
        projectiles.clear();
        for (const engine::Point& at : c.zombieAt) {
            AddZombie(at.x, at.y);
        }
        AddShot(2, c.shot);
        field.CollisionDetection();
        for (std::size_t slot = 0; slot < zombies.size(); ++slot) {
            // The slot is cast to int so that a hitSlot of -1 matches no slot, and every zombie is
            // then expected to keep its 100 hp.
            const bool hit = static_cast<int>(slot) == c.hitSlot;
            EXPECT_EQ(zombies[slot].hp, hit ? 70 : 100) << c.name << " slot " << slot;
            if (hit) {
                EXPECT_EQ(zombies[slot].headShot, c.headShot) << c.name;
            }
        }
        // A miss flies on; a hit is spent and the empty list swept.
        EXPECT_EQ(projectiles.empty(), c.hitSlot >= 0) << c.name;
    }
}

TEST_F(PistolHitTest, AHitDrawsItsImpactThenWoundsInOrder) {
    AddZombie(100, 0);
    AddShot(2, {125, 100});
    field.CollisionDetection();
    // The streak is drawn 2 right of and 4 above the shot, so (125,100) gives (127,104). The
    // impact keeps the shot's own point.
    EXPECT_EQ(events.lines, (Lines{"streak 0 (127,104)", "hidden 0", "impact 21 (125,100)",
                                   "tint 0", "hpbar 0 70", "knockback 0", "hpback 0", "cleared"}));
}

TEST_F(PistolHitTest, ResistedHitsDoATenthAndMarkTheZombieOnce) {
    struct Case {
        int damage;
        int hpAfterTwo;
    };
    // Damage 25 costs 2 hp a hit, a tenth cut down to a whole number, so two hits leave 96. Damage
    // 5 would come to 0 that way but still costs 1, which leaves 98.
    for (const Case& c : {Case{25, 96}, Case{5, 98}}) {
        zombies.clear();
        events.lines.clear();
        const std::size_t slot = AddZombie(100, 0);
        zombies[slot].resists[kPistol] = true;
        zombies[slot].hpBarXFactor = 0.5f;
        zombies[slot].hpBarYFactor = 0.8f;
        for (int shot = 0; shot < 2; ++shot) {
            AddShot(2, {125, 100}, {-110, 100}, false, c.damage);
            field.CollisionDetection();
        }
        EXPECT_EQ(zombies[slot].hp, c.hpAfterTwo) << c.damage;
        EXPECT_EQ(events.Only("impact"), (Lines{"impact 23 (125,100)", "impact 23 (125,100)"}));
        // Two hits draw two impacts but attach a single mark.
        EXPECT_EQ(events.Only("mark"), (Lines{"mark 0 qiang.png (50,200)"}));
    }
}

TEST_F(PistolHitTest, AKillRestartsThePassSoTheNextShotFindsTheNextZombie) {
    // With 20 hp each, a zombie dies from one shot, which takes 30. Both stand in the same place,
    // so the second shot can reach slot 1 only because the dead slot 0 no longer takes hits.
    AddZombie(100, 0, 20);
    AddZombie(100, 0, 20);
    AddShot(2, {125, 100});
    AddShot(2, {126, 100});
    field.CollisionDetection();
    EXPECT_FALSE(zombies[0].visible);
    EXPECT_FALSE(zombies[1].visible);
    EXPECT_EQ(zombies[0].position, engine::Point(127, 144));  // the top centre of its body
    // Gold and progress are running totals over both kills: 5 then 10, and 10 then 20.
    EXPECT_EQ(events.Only("killed"),
              (Lines{"killed 0 gold 5 progress 10 body", "killed 1 gold 10 progress 20 body"}));
    EXPECT_TRUE(projectiles.empty());
}

TEST_F(PistolHitTest, AShotPastTheMuzzleShowsFlashesAndTrailsItsStreak) {
    const std::size_t shot = AddShot(2, {440, 184});
    // The shot starts out unseen, so the test can tell the pass that reveals it from the passes
    // before and after.
    projectiles[shot].opaque = false;
    projectiles[shot].revealed = false;
    field.CollisionDetection();
    EXPECT_TRUE(events.lines.empty());  // 7 points out: still inside the gun

    MoveShot(shot, {400, 180});
    field.CollisionDetection();
    EXPECT_EQ(events.lines, (Lines{"revealed 0", "flash 1 (-110,100) #0", "streak 0 (402,184)"}));
    events.lines.clear();
    MoveShot(shot, {300, 150});
    // The reveal and the flash belong to one pass only; from here on a flying shot just moves its
    // streak.
    field.CollisionDetection();
    EXPECT_EQ(events.lines, (Lines{"streak 0 (302,154)"}));
}

TEST_F(PistolHitTest, ShotsEndOnTheGroundOrOffScreen) {
    struct Case {
        const char* name;
        engine::Point at;
        bool lowShot;
        engine::Point target;
        Lines lines;
    };
    // Shots fly left here. A high shot ends once its y is below 80, so 79 ends and 80 flies on. A
    // low shot ignores that band and ends when its x has come down to its target's, so 200 ends
    // and 201 flies on. Past the left edge a shot goes without an impact.
    const Case cases[] = {
        {"a high shot in the ground band",
         {200, 79},
         false,
         {-110, -45},
         {"streak 0 (202,83)", "hidden 0", "impact 22 (200,79)", "cleared"}},
        {"a high shot above it flies on", {200, 80}, false, {-110, -45}, {"streak 0 (202,84)"}},
        {"a low shot at its aim",
         {200, 50},
         true,
         {200, 50},
         {"streak 0 (202,54)", "hidden 0", "impact 22 (200,50)", "cleared"}},
        {"a low shot short of its aim flies on", {201, 50}, true, {200, 50}, {"streak 0 (203,54)"}},
        {"off the left edge",
         {-101, 100},
         false,
         {-110, 100},
         {"streak 0 (-99,104)", "hidden 0", "cleared"}},
    };
    for (const Case& c : cases) {
        projectiles.clear();
        events.lines.clear();
        AddShot(2, c.at, c.target, c.lowShot);
        field.CollisionDetection();
        EXPECT_EQ(events.lines, c.lines) << c.name;
    }
}

TEST_F(PistolHitTest, ShotsOfOtherWeaponsAreLeftAlone) {
    AddZombie(100, 0);
    // Both shots sit at the point where a weapon 2 shot hits this zombie, so the silence comes
    // from the weapon number and not from a miss.
    AddShot(3, {125, 100});
    AddShot(4, {125, 100});
    field.CollisionDetection();
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(projectiles.size(), 2u);
}

}  // namespace
}  // namespace combat
