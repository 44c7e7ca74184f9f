#pragma once

#include <cstddef>

#include "engine/base/Point.h"

namespace combat {

struct KillRecord;

// Impact codes, each drawn by the game layer's impact effect.
enum ImpactCode : int {
    kKnifeHit = 11,
    kKnifeResisted = 13,
    kPistolHit = 21,
    kPistolGround = 22,
    kPistolResisted = 23,
    kGrenadeExplosion = 31,
    kGrenadeVictim = 32,
    kRocketExplosion = 41,
    kRocketVictim = 42,
};

// What the hit tests change on screen, in the order it must happen. The game layer turns each
// call into work on nodes (a projectile by its index in the list, a zombie by its slot); every
// call does nothing by default, so a listener takes only what it draws.
class CombatEvents {
public:
    virtual ~CombatEvents() = default;

    virtual void DrawBulletBomb(int /*code*/, engine::Point /*at*/) {}
    // The projectile passed the muzzle: full opacity.
    virtual void ProjectileRevealed(std::size_t /*index*/) {}
    virtual void DrawMuzzleFlash(int /*weaponIndex*/, engine::Point /*toward*/,
                                 std::size_t /*index*/) {}
    virtual void StreakMoved(std::size_t /*index*/, engine::Point /*to*/) {}
    virtual void TrailShown(std::size_t /*index*/, engine::Point /*at*/) {}
    virtual void ProjectileHidden(std::size_t /*index*/) {}
    virtual void TrailHidden(std::size_t /*index*/) {}
    virtual void TrailRemoved(std::size_t /*index*/) {}
    virtual void ProjectilesCleared() {}

    virtual void ZombieTinted(std::size_t /*slot*/) {}
    virtual void HpBarSet(std::size_t /*slot*/, float /*percent*/) {}
    virtual void KnockedBack(std::size_t /*slot*/) {}
    virtual void HpBarBackShown(std::size_t /*slot*/) {}
    virtual void MarkAttached(std::size_t /*slot*/, const char* /*image*/, engine::Point /*at*/) {}
    // The sprite is hidden and its actions stopped; the corpse effect follows from the record.
    virtual void ZombieKilled(std::size_t /*slot*/, const KillRecord& /*record*/) {}
};

}  // namespace combat
