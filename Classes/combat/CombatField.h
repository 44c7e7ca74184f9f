#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "Classes/combat/CombatZombie.h"
#include "Classes/combat/Projectile.h"
#include "Classes/combat/ZombieHitAreas.h"
#include "engine/base/Point.h"

namespace combat {

class CombatEvents;
class KillLedger;

// The parts of the scene the hit tests read and do not change.
struct FieldSetup {
    engine::Point gunPivot;
    std::array<float, 3> gunWidths{};   // the pistol, grenade launcher and rocket launcher in hand
    std::array<int, 4> weaponDamage{};  // per weapon index, as graded for this level
    int currentWeapon = 1;              // blasts hurt with the weapon in hand when they go off
    KindMaxHp kindMaxHp{};
    bool heroDead = false;  // kills after the hero's death pay nothing
};

// The per-frame hit tests of the three guns, the knife's box test and the two blasts, over the
// scene's live zombies (by slot) and its projectiles in flight (in firing order). Zombies are
// visited in slot order and, for each, every projectile, so the lowest slot takes a shot.
// Listeners work on nodes only: the two lists must not grow or shrink while a test runs.
class CombatField {
public:
    CombatField(std::vector<CombatZombie>& zombies, std::vector<Projectile>& projectiles,
                KillLedger& ledger, CombatEvents& events);

    FieldSetup& Setup() { return setup_; }

    // Pistol projectiles: hits, the ground and leaving the screen.
    void CollisionDetection();
    // Grenades: they go off where they land, on a zombie, or on the ground.
    void CollisionDetection_Weapon_LiuDan();
    // Rockets: they go off on a zombie or on the ground, and their flames are swept away.
    void CollisionDetection_AllZombie();

    // One sample point of a knife swipe, with a box of `size` around it.
    void ZombieInRect_weapon_0(engine::Point p, int size);
    // The finger lifted (or the knife was taken in hand): every zombie can be cut again.
    void ClearSwipeHits();
    // The grenade blast: a box of `size` around the point.
    void ZombieInRect_weapon_2(engine::Point o, int size);
    // The rocket blast: a 130-point box around the point.
    void ZombieInRect(engine::Point o);

private:
    enum class PassResult { kNext, kKilled };

    void PlaceHitAreas(CombatZombie& zombie);
    void RevealPistol(std::size_t index);
    bool PistolLeftScreen(std::size_t index);
    void PistolGround(std::size_t index);
    PassResult PistolOnZombie(std::size_t index, std::size_t slot);
    void RevealGrenade(std::size_t index, engine::Point flashToward);
    bool GrenadeArrived(const Projectile& grenade) const;
    void ExplodeGrenade(std::size_t index);
    void RevealRocket(std::size_t index);
    bool RocketLeftScreen(std::size_t index);
    bool RocketOnGround(const Projectile& rocket) const;
    void ExplodeRocket(std::size_t index);
    void SweepRocketTrails();
    void Blast(const engine::Rect& box, int victimEffect);
    void HideProjectile(std::size_t index);
    bool AnyVisible(int weaponKind) const;
    bool AnyOfKind(int weaponKind) const;
    void ClearProjectiles();
    void AttachMark(std::size_t slot, const char* image);
    void Wound(std::size_t slot, int damage, int victimEffect);
    void Kill(std::size_t slot);
    // Each visible zombie, its hit areas placed, against each shot of weaponKind still in the
    // air: meet(index, zombie).
    template <typename Meet>
    void MeetShots(int weaponKind, Meet meet);
    // Each shot of weaponKind still in the air: fly(index).
    template <typename Fly>
    void EachShot(int weaponKind, Fly fly);

    std::vector<CombatZombie>& zombies_;
    std::vector<Projectile>& projectiles_;
    KillLedger& ledger_;
    CombatEvents& events_;
    FieldSetup setup_;
};

template <typename Meet>
void CombatField::MeetShots(int weaponKind, Meet meet) {
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        if (!zombies_[slot].visible) {
            continue;
        }
        PlaceHitAreas(zombies_[slot]);
        for (std::size_t i = 0; i < projectiles_.size(); ++i) {
            const Projectile& shot = projectiles_[i];
            if (!shot.visible || shot.weaponKind != weaponKind) {
                continue;
            }
            // An earlier blast of this frame may have killed the zombie: it is tested no more.
            if (!zombies_[slot].visible) {
                break;
            }
            meet(i, zombies_[slot]);
        }
    }
}

template <typename Fly>
void CombatField::EachShot(int weaponKind, Fly fly) {
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        if (projectiles_[i].visible && projectiles_[i].weaponKind == weaponKind) {
            fly(i);
        }
    }
}

}  // namespace combat
