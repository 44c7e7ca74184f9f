#pragma once

// The four weapons. The index selects the weapon's array in the rating file, its stored grade,
// its row of the weapon table, its button and its cooldown.
enum KZTypeWeapon : int {
    KZTypeWeaponKnife = 0,
    KZTypeWeaponPistol = 1,
    KZTypeWeaponGrenade = 2,
    KZTypeWeaponRocket = 3,
};

inline constexpr int kWeaponCount = 4;
