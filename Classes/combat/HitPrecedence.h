#pragma once

#include "engine/base/Rect.h"

namespace combat {

struct CombatZombie;

// A box that touches the body is a body hit even when it touches the head too; the zombie's
// head-shot flag is written on every test, hit or miss.
bool TestHit(const engine::Rect& box, CombatZombie& zombie);

}  // namespace combat
