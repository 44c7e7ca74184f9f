#pragma once

#include "engine/base/Point.h"

namespace combat {

struct CombatZombie;

// A resisted knife or pistol hit does a tenth of the damage, but always at least one point.
int ResistedDamage(int damage);

// Where a resist mark sits on the zombie's sprite: just above its HP bar.
engine::Point MarkPosition(const CombatZombie& zombie);

// A kill leaves the zombie's position at the top centre of its body, where its coin rises from.
engine::Point KillPosition(const CombatZombie& zombie);

}  // namespace combat
