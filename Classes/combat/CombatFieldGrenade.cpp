/*
 * Runs the per-frame test of the grenades in two passes. The first sets each visible zombie
 * against each flying grenade; the second takes the grenades still in the air, so they can land
 * even with no zombie on the field. Both reveal a grenade past the muzzle before deciding whether
 * it goes off. The list is emptied only after both passes, once no projectile in it is visible.
 */
#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/CombatField.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HitPrecedence.h"

namespace combat {

namespace {

constexpr int kGrenadeKind = WeaponKindOf(kGrenadeLauncher);

// A low shot never counts as grounded, so it goes off only on arrival or on a zombie.
bool OnGround(const Projectile& grenade) {
    return !grenade.lowShot && grenade.bounds.origin.y < 0.25f * kDesignHeight;
}

}  // namespace

// A grenade shows once past the muzzle, and the launcher flashes the first time it does.
void CombatField::RevealGrenade(std::size_t index, engine::Point flashToward) {
    Projectile& grenade = projectiles_[index];
    if (grenade.opaque && grenade.revealed) {
        return;  // nothing left to change: spare the distance
    }
    // The distance is cut to whole points first: with a gun width of 90 the limit is 77.4, so 77.9
    // counts as 77 and stays hidden, while 78 shows.
    const int travelled =
        static_cast<int>(GetTwoPointDistance(grenade.bounds.origin, setup_.gunPivot));
    if (!(travelled > 0.86 * setup_.gunWidths[1])) {
        return;
    }
    // The two flags are tested apart, so a grenade that is already opaque still gets its one
    // muzzle flash.
    if (!grenade.opaque) {
        grenade.opaque = true;
        events_.ProjectileRevealed(index);
    }
    if (!grenade.revealed) {
        grenade.revealed = true;
        events_.DrawMuzzleFlash(kGrenadeLauncher, flashToward, index);
    }
}

bool CombatField::GrenadeArrived(const Projectile& grenade) const {
    // Shots fly leftwards, so reaching or passing the target's x is arrival; the comparison also
    // catches a step that jumps over the exact value. Height plays no part.
    return grenade.bounds.origin.x <= grenade.targetPoint.x;
}

void CombatField::ExplodeGrenade(std::size_t index) {
    const engine::Point o = projectiles_[index].bounds.origin;
    // Hidden before the blast, so both passes skip this grenade from here on and it explodes once.
    HideProjectile(index);
    ZombieInRect_weapon_2(o, 65);
}

void CombatField::CollisionDetection_Weapon_LiuDan() {
    if (projectiles_.empty()) {
        return;
    }
    MeetShots(kGrenadeKind, [this](std::size_t i, CombatZombie& zombie) {
        const Projectile& grenade = projectiles_[i];
        // The flash points at the grenade itself here but at its target in the second pass;
        // whichever pass first finds it past the muzzle decides.
        RevealGrenade(i, grenade.bounds.origin);
        if (GrenadeArrived(grenade) || TestHit(grenade.bounds, zombie) || OnGround(grenade)) {
            ExplodeGrenade(i);
        }
    });
    EachShot(kGrenadeKind, [this](std::size_t i) {
        const Projectile& grenade = projectiles_[i];
        RevealGrenade(i, grenade.targetPoint);
        if (GrenadeArrived(grenade) || OnGround(grenade)) {
            ExplodeGrenade(i);
        }
    });
    // Bullets or rockets still flying keep the list: they are swept by their own tests.
    if (AnyOfKind(kGrenadeKind) && !AnyVisible(0)) {
        ClearProjectiles();
    }
}

}  // namespace combat
