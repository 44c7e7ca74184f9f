#pragma once

#include <array>
#include <vector>

#include "Classes/BulletData.h"
#include "Classes/IntegerPreferences.h"
#include "Classes/KZTypeWeapon.h"
#include "Classes/WeaponCatalog.h"

// The four weapons as a level uses them, built from the stored grades when the level is set up.
// Ammunition is never carried over: every level starts from its row's value, doubled.
struct WeaponTable {
    // Index = KZTypeWeapon.
    std::vector<_bulletdata> weapons;
    // The stored grades as read at level start.
    std::array<int, kWeaponCount> weaponGrades{};
    // The stats of the weapon in hand; every projectile is a copy of it.
    _bulletdata shotTemplate;
    int currentWeapon = KZTypeWeaponPistol;

    static WeaponTable InitWeaponData(const WeaponCatalog& catalog,
                                      const IntegerPreferences& preferences);

    // Takes the weapon in hand: the shot template carries its stats from now on. Cooldowns and
    // ammunition do not matter; an empty launcher can be held, it just does not fire.
    void ChangeWeapon(KZTypeWeapon weapon);
};
