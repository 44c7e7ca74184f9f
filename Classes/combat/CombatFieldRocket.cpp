/*
 * Moves the rockets through one collision pass over the projectile list.
 * CollisionDetection_AllZombie first tests rockets against zombies, then runs the same reveal,
 * screen and ground steps without a zombie. A rocket that hits something is hidden, loses its
 * flame and sets off a blast. Spent flames are swept after both passes, and the list is cleared
 * last because the sweep still reports by its indexes.
 */
#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/CombatField.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HitPrecedence.h"

namespace combat {

namespace {

constexpr int kRocketKind = WeaponKindOf(kRocketLauncher);

}  // namespace

// Past the muzzle the rocket shows and lights its flame, and the launcher flashes once.
void CombatField::RevealRocket(std::size_t index) {
    Projectile& rocket = projectiles_[index];
    if (rocket.opaque && rocket.revealed) {
        return;  // nothing left to change: spare the distance
    }
    const engine::Point o = rocket.bounds.origin;
    const int travelled = static_cast<int>(GetTwoPointDistance(o, setup_.gunPivot));
    // The distance is cut to whole points before the comparison. With a gun width of 100 the limit
    // is 70, so 70.9 counts as 70 and stays hidden, while 71 shows the rocket.
    if (!(travelled > 0.7 * setup_.gunWidths[2])) {
        return;
    }
    if (!rocket.opaque) {
        rocket.opaque = true;
        events_.ProjectileRevealed(index);
    }
    if (!rocket.revealed) {
        rocket.revealed = true;
        events_.TrailShown(index, o);
        events_.DrawMuzzleFlash(kRocketLauncher, rocket.targetPoint, index);
    }
}

bool CombatField::RocketLeftScreen(std::size_t index) {
    if (projectiles_[index].bounds.origin.x < -100.0f) {
        HideProjectile(index);
        events_.TrailHidden(index);
        return true;
    }
    return false;
}

// A high shot lands below y = 80, a quarter of the 320-point height. A low shot is aimed below
// that line already, so it is judged by x instead and lands on reaching its target from the right.
bool CombatField::RocketOnGround(const Projectile& rocket) const {
    const engine::Point o = rocket.bounds.origin;
    return rocket.lowShot ? o.x <= rocket.targetPoint.x : o.y < 0.25f * kDesignHeight;
}

void CombatField::ExplodeRocket(std::size_t index) {
    const engine::Point o = projectiles_[index].bounds.origin;
    HideProjectile(index);
    events_.TrailHidden(index);
    ZombieInRect(o);
}

// Flames of spent rockets go once every rocket fired before them is spent too, so that a
// flame's index in the scene stays the rocket's index in the list.
void CombatField::SweepRocketTrails() {
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        Projectile& rocket = projectiles_[i];
        if (rocket.weaponKind != kRocketKind) {
            continue;
        }
        // A rocket still in flight ends the sweep: with 0 and 2 spent and 1 flying, only flame 0
        // goes now and flame 2 waits.
        if (rocket.visible) {
            return;
        }
        if (!rocket.trailRemoved) {
            rocket.trailRemoved = true;
            events_.TrailRemoved(i);
        }
    }
}

void CombatField::CollisionDetection_AllZombie() {
    if (projectiles_.empty()) {
        return;
    }
    MeetShots(kRocketKind, [this](std::size_t i, CombatZombie& zombie) {
        RevealRocket(i);
        if (RocketLeftScreen(i)) {
            return;
        }
        const Projectile& rocket = projectiles_[i];
        // TestHit runs before the edge check, so the zombie's head-shot flag is rewritten even
        // when the rocket is too far left to explode on it.
        const bool onZombie = TestHit(rocket.bounds, zombie) && rocket.bounds.origin.x > 0.0f;
        if (onZombie || RocketOnGround(rocket)) {
            ExplodeRocket(i);
        }
    });
    // No zombie is needed here, so landing and leaving the screen don't depend on a rocket having
    // one to meet.
    EachShot(kRocketKind, [this](std::size_t i) {
        RevealRocket(i);
        if (!RocketLeftScreen(i) && RocketOnGround(projectiles_[i])) {
            ExplodeRocket(i);
        }
    });
    SweepRocketTrails();
    if (AnyOfKind(kRocketKind) && !AnyVisible(0)) {
        ClearProjectiles();
    }
}

}  // namespace combat
