#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace combat {

// How a zombie that reached the end of its walk attacks, over and over until it dies.
enum class CycleShape {
    kNone,       // not a zombie kind
    kOrdinary,   // swings in place, then the hit lands
    kFlying,     // flies to the hero, hits, flies back and rests
    kTwoPart,    // winds up, then throws while finishing the swing
    kExploding,  // blows itself up once at the barricade
};

enum class HitShape { kNone, kMelee, kSpit, kThrown };

struct AttackCycle {
    CycleShape shape = CycleShape::kNone;
    HitShape hit = HitShape::kNone;
    int frames = 0;                    // frames of the attack animation; 0 for the exploding kinds
    const char* meleeSound = nullptr;  // null when the hit lands silently
};

AttackCycle AttackCycleOf(int kind);

// Seconds per frame of the attack animation, so that one cycle lasts about `frequency` ms:
// whole milliseconds per frame, by integer division. 0 for a kind without frames.
float AttackFrameDelay(int frequencyMs, int frames);

// Where an exploding zombie's blast is centred: on its end point, lifted by its body.
engine::Point ExplosionPosition(const engine::Point& endPoint, const engine::Rect& bodyRect);

// Where a ranged zombie's projectile leaves it, from the sprite's position and content size:
// kind 14 throws from above its head, kind 12 spits from its mouth. Other kinds launch nothing.
bool RangedLaunchPoint(int kind, const engine::Point& position, const engine::Size& content,
                       engine::Point& out);

}  // namespace combat
