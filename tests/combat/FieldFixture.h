#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Classes/combat/CombatField.h"
#include "Classes/combat/KillLedger.h"
#include "tests/combat/RecordingEvents.h"

namespace combat {

// A field of kind-1 zombies whose sprites are 100 x 200 images drawn at scale 1: a zombie at
// (x, y) has its body at (x + 20, y + 16, 14, 128) and its head at (x + 34, y + 146, 9, 37.5).
class FieldFixture : public ::testing::Test {
protected:
    FieldFixture() : ledger({{1, 5}, {15, 30}}, 10), field(zombies, projectiles, ledger, events) {
        FieldSetup& setup = field.Setup();
        setup.gunPivot = {447.0f, 184.8f};
        setup.gunWidths = {40.0f, 40.0f, 40.0f};
        setup.weaponDamage = {7, 11, 40, 90};
        setup.currentWeapon = 1;
        setup.kindMaxHp[1] = 100;
    }

    std::size_t AddZombie(float x, float y, int hp = 100) {
        CombatZombie zombie;
        zombie.kind = 1;
        zombie.hp = hp;
        zombie.visible = true;
        zombie.bounds = {x, y, 100, 200};
        zombie.contentSize = {100, 200};
        zombie.endPoint = {400, y};
        zombies.push_back(zombie);
        return zombies.size() - 1;
    }

    // A 4 x 4 projectile whose lower-left corner is at `o`, already past the muzzle.
    std::size_t AddShot(int weaponKind, engine::Point o, engine::Point target = {-110, 100},
                        bool lowShot = false, int damage = 30) {
        Projectile shot;
        shot.weaponKind = weaponKind;
        shot.damage = damage;
        shot.bounds = {o.x, o.y, 4, 4};
        shot.targetPoint = target;
        shot.lowShot = lowShot;
        shot.opaque = true;
        shot.revealed = true;
        projectiles.push_back(shot);
        return projectiles.size() - 1;
    }

    void MoveShot(std::size_t index, engine::Point o) { projectiles[index].bounds.origin = o; }

    std::vector<CombatZombie> zombies;
    std::vector<Projectile> projectiles;
    RecordingEvents events;
    KillLedger ledger;
    CombatField field;
};

}  // namespace combat
