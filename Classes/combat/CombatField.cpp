/*
 * Applies knife cuts and blasts to the zombies: each test places a visible zombie's hit areas,
 * checks them against a box, lowers hp and passes a death to the ledger, while every visible
 * change goes out through the events listener. Grenade and rocket blasts share Blast and Wound,
 * whereas the knife does its own wounding and meets them only in Kill. Kill makes a zombie
 * invisible, which is what takes it out of later tests. Spent projectiles are likewise hidden, not
 * erased, and leave the list only when ClearProjectiles empties it.
 */
#include "Classes/combat/CombatField.h"

#include <algorithm>

#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/DamageRules.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HitPrecedence.h"
#include "Classes/combat/KillLedger.h"

namespace combat {

// Keeps references to all four arguments, so they must outlive the field. Slots and indexes in the
// events are positions in these two vectors.
CombatField::CombatField(std::vector<CombatZombie>& zombies, std::vector<Projectile>& projectiles,
                         KillLedger& ledger, CombatEvents& events)
    : zombies_(zombies), projectiles_(projectiles), ledger_(ledger), events_(events) {}

void CombatField::PlaceHitAreas(CombatZombie& zombie) {
    SetZombie_HeadAndBody_Rect(zombie, zombie.bounds, zombie.kind);
}

// Hiding instead of erasing keeps the indexes of the other shots unchanged while a loop is running
// over the list.
void CombatField::HideProjectile(std::size_t index) {
    projectiles_[index].visible = false;
    events_.ProjectileHidden(index);
}

// Kind 0 asks for a projectile of any weapon.
bool CombatField::AnyVisible(int weaponKind) const {
    return std::any_of(projectiles_.begin(), projectiles_.end(), [&](const Projectile& p) {
        return p.visible && (weaponKind == 0 || p.weaponKind == weaponKind);
    });
}

// Counts hidden shots too, unlike AnyVisible, so a caller can tell that spent projectiles of a
// weapon are still in the list.
bool CombatField::AnyOfKind(int weaponKind) const {
    return std::any_of(projectiles_.begin(), projectiles_.end(),
                       [&](const Projectile& p) { return p.weaponKind == weaponKind; });
}

void CombatField::ClearProjectiles() {
    projectiles_.clear();
    events_.ProjectilesCleared();
}

// A zombie carries one mark at most: the first image attached stays, and a later call with another
// image does nothing while the flag is set.
void CombatField::AttachMark(std::size_t slot, const char* image) {
    CombatZombie& zombie = zombies_[slot];
    if (zombie.markAttached) {
        return;
    }
    zombie.markAttached = true;
    events_.MarkAttached(slot, image, MarkPosition(zombie));
}

// Lowers hp before the bar is set, so the bar shows the state after the hit. The hp is not clamped
// here and can go below zero. The bodyRect read below must be current, which Blast ensures by
// placing the hit areas first.
void CombatField::Wound(std::size_t slot, int damage, int victimEffect) {
    CombatZombie& zombie = zombies_[slot];
    zombie.hp -= damage;
    events_.ZombieTinted(slot);
    events_.HpBarSet(slot, GetCurZombieHpProgress(setup_.kindMaxHp, zombie.kind, zombie.hp));
    if (victimEffect == kGrenadeVictim) {
        events_.DrawBulletBomb(victimEffect,
                               {zombie.bodyRect.getMidX(), zombie.bodyRect.getMidY()});
    } else if (victimEffect == kRocketVictim) {
        events_.DrawBulletBomb(victimEffect,
                               {zombie.bodyRect.getMidX(), zombie.bodyRect.getMaxY()});
    }
    events_.KnockedBack(slot);
    events_.HpBarBackShown(slot);
    // Death comes last, so the listener has handled the tint, bar and knockback before
    // ZombieKilled stops the sprite's actions.
    if (zombie.hp <= 0) {
        Kill(slot);
    }
}

// The position is settled and visibility switched off before the ledger sees the zombie, and
// headShot is copied back before the event goes out. The record is a local, so a listener that
// needs it after the call has to copy it.
void CombatField::Kill(std::size_t slot) {
    CombatZombie& zombie = zombies_[slot];
    zombie.position = KillPosition(zombie);
    zombie.visible = false;
    const KillRecord record = ledger_.ZombieDead(zombie, setup_.heroDead);
    zombie.headShot = record.headShot;
    events_.ZombieKilled(slot, record);
}

void CombatField::Blast(const engine::Rect& box, int victimEffect) {
    // The cast turns a negative weapon index into a huge one, so a single comparison catches both
    // ends. An index outside the table hurts with 0, yet zombies in the box still get the tint,
    // victim effect and knockback.
    const auto index = static_cast<std::size_t>(setup_.currentWeapon);
    const int damage = index < setup_.weaponDamage.size() ? setup_.weaponDamage[index] : 0;
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        CombatZombie& zombie = zombies_[slot];
        if (!zombie.visible) {
            continue;
        }
        // Zombies later in the list were not placed yet in this test; a blast places them all.
        PlaceHitAreas(zombie);
        if (TestHit(box, zombie)) {
            Wound(slot, damage, victimEffect);
        }
    }
}

void CombatField::ZombieInRect_weapon_2(engine::Point o, int size) {
    // Integer halving: a size of 65 gives 32, so the box reaches from 32 below the point to 33
    // above it on each axis.
    const float half = static_cast<float>(size / 2);
    const auto side = static_cast<float>(size);
    // Drawn before the blast so that the explosion is reported ahead of its victims' effects.
    events_.DrawBulletBomb(kGrenadeExplosion, o);
    Blast({o.x - half, o.y - half, side, side}, kGrenadeVictim);
}

void CombatField::ZombieInRect(engine::Point o) {
    events_.DrawBulletBomb(kRocketExplosion, o);
    Blast({o.x - 65.0f, o.y - 65.0f, 130.0f, 130.0f}, kRocketVictim);
}

void CombatField::ClearSwipeHits() {
    for (CombatZombie& zombie : zombies_) {
        zombie.hitThisSwipe = false;
    }
}

// Cuts every visible zombie the box touches, not just the first. hitThisSwipe limits each to one
// cut however many sample points cross it, until ClearSwipeHits runs. Unlike Wound, a cut reports
// no knockback.
void CombatField::ZombieInRect_weapon_0(engine::Point p, int size) {
    const float half = static_cast<float>(size / 2);
    const auto side = static_cast<float>(size);
    const engine::Rect box(p.x - half, p.y - half, side, side);
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        CombatZombie& zombie = zombies_[slot];
        if (!zombie.visible || zombie.hitThisSwipe) {
            continue;
        }
        PlaceHitAreas(zombie);
        if (!TestHit(box, zombie)) {
            continue;
        }
        zombie.hitThisSwipe = true;
        events_.ZombieTinted(slot);
        events_.HpBarBackShown(slot);
        // The impact sits at 40% of the zombie's width and at the knife's own height: bounds
        // starting at x = 100 and 50 wide give x = 120.
        const engine::Point at(zombie.bounds.origin.x + 0.4f * zombie.bounds.size.width, p.y);
        // Reads the knife's own entry, whatever currentWeapon holds, which differs from a blast.
        int damage = setup_.weaponDamage[kKnife];
        if (zombie.resists[kKnife]) {
            events_.DrawBulletBomb(kKnifeResisted, at);
            damage = ResistedDamage(damage);
            AttachMark(slot, "dao.png");
        } else {
            events_.DrawBulletBomb(kKnifeHit, at);
        }
        zombie.hp -= damage;
        events_.HpBarSet(slot, GetCurZombieHpProgress(setup_.kindMaxHp, zombie.kind, zombie.hp));
        if (zombie.hp <= 0) {
            Kill(slot);
        }
    }
}

}  // namespace combat
