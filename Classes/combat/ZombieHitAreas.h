#pragma once

#include <array>

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace combat {

struct CombatZombie;

inline constexpr int kZombieKinds = 17;
// Level files index kinds below 20; the per-kind hit points are kept in a table of that size.
using KindMaxHp = std::array<int, 20>;

struct HitAreas {
    engine::Rect body;
    engine::Rect head;
};

// The two rectangles of a zombie of `kind` whose sprite, of image size `content`, is drawn with
// the bounding box `bounds`. False for a kind outside 1 ... 17.
bool ComputeHitAreas(int kind, const engine::Rect& bounds, const engine::Size& content,
                     HitAreas& out);

// Places the zombie's rectangles over its sprite as drawn now; an unknown kind keeps the old ones.
void SetZombie_HeadAndBody_Rect(CombatZombie& zombie, const engine::Rect& bounds, int kind);

// Offset in points (x) and fraction of the content height (y) of the neck above the corpse;
// kinds that never spray from the neck give (0, 0).
engine::Point GetNeckPoint(int kind);

// The HP bar's percentage; a negative result shows as a 1 % sliver.
float GetCurZombieHpProgress(const KindMaxHp& kindMaxHp, int kind, int hp);

}  // namespace combat
