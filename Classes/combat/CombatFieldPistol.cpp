#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/CombatField.h"
#include "Classes/combat/DamageRules.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HitPrecedence.h"

namespace combat {

namespace {

constexpr int kPistolKind = WeaponKindOf(kPistol);

}  // namespace

// Past the muzzle the bullet shows, with its flash; its light trail follows its top centre.
void CombatField::RevealPistol(std::size_t index) {
    Projectile& bullet = projectiles_[index];
    const engine::Point o = bullet.bounds.origin;
    if (!bullet.revealed &&
        static_cast<int>(GetTwoPointDistance(o, setup_.gunPivot)) > 0.93 * setup_.gunWidths[0]) {
        bullet.opaque = true;
        events_.ProjectileRevealed(index);
        events_.DrawMuzzleFlash(kPistol, bullet.targetPoint, index);
        bullet.revealed = true;
    }
    if (bullet.opaque) {
        events_.StreakMoved(
            index, {o.x + 0.5f * bullet.bounds.size.width, o.y + bullet.bounds.size.height});
    }
}

bool CombatField::PistolLeftScreen(std::size_t index) {
    if (projectiles_[index].bounds.origin.x < -100.0f) {
        HideProjectile(index);
        return true;
    }
    return false;
}

// A high shot stops in the ground band; a low shot where it was aimed.
void CombatField::PistolGround(std::size_t index) {
    const Projectile& bullet = projectiles_[index];
    const engine::Point o = bullet.bounds.origin;
    const bool grounded =
        bullet.lowShot ? o.x <= bullet.targetPoint.x : o.y < 0.25f * kDesignHeight;
    if (grounded) {
        HideProjectile(index);
        events_.DrawBulletBomb(kPistolGround, o);
    }
}

CombatField::PassResult CombatField::PistolOnZombie(std::size_t index, std::size_t slot) {
    const Projectile& bullet = projectiles_[index];
    const engine::Point o = bullet.bounds.origin;
    // A box still reaching in from the left edge hits nothing: zombies off screen are safe.
    if (!(TestHit(bullet.bounds, zombies_[slot]) && o.x > 0.0f)) {
        PistolGround(index);
        return PassResult::kNext;
    }
    HideProjectile(index);
    if (zombies_[slot].resists[kPistol]) {
        events_.DrawBulletBomb(kPistolResisted, o);
        AttachMark(slot, "qiang.png");
        Wound(slot, ResistedDamage(bullet.damage), 0);
    } else {
        events_.DrawBulletBomb(kPistolHit, o);
        Wound(slot, bullet.damage, 0);
    }
    return zombies_[slot].visible ? PassResult::kNext : PassResult::kKilled;
}

void CombatField::CollisionDetection() {
    if (projectiles_.empty()) {
        return;
    }
    // A kill starts the zombie pass again from slot 0; each restart follows a kill, so it ends.
    bool restart = !zombies_.empty();
    while (restart) {
        restart = false;
        for (std::size_t slot = 0; slot < zombies_.size() && !restart; ++slot) {
            if (!zombies_[slot].visible) {
                continue;
            }
            PlaceHitAreas(zombies_[slot]);
            for (std::size_t i = 0; i < projectiles_.size(); ++i) {
                const Projectile& bullet = projectiles_[i];
                if (!bullet.visible || bullet.weaponKind != kPistolKind) {
                    continue;
                }
                RevealPistol(i);
                if (PistolLeftScreen(i)) {
                    continue;
                }
                if (PistolOnZombie(i, slot) == PassResult::kKilled) {
                    restart = true;
                    break;
                }
            }
        }
    }
    EachShot(kPistolKind, [this](std::size_t i) {
        RevealPistol(i);
        if (!PistolLeftScreen(i)) {
            PistolGround(i);
        }
    });
    if (!AnyVisible(0)) {
        ClearProjectiles();
    }
}

}  // namespace combat
