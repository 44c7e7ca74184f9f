#pragma once

namespace combat {

// The fixed field every combat rule is measured in: 480 x 320 points, origin at the lower left.
inline constexpr float kDesignWidth = 480.0f;
inline constexpr float kDesignHeight = 320.0f;

// Weapon indexes: the button, cooldown and weapon-table row of each weapon.
enum WeaponIndex : int {
    kKnife = 0,
    kPistol = 1,
    kGrenadeLauncher = 2,
    kRocketLauncher = 3,
};
inline constexpr int kWeaponCount = 4;

// A projectile record carries its weapon numbered from 1: the weapon index plus one.
constexpr int WeaponKindOf(int weaponIndex) {
    return weaponIndex + 1;
}

}  // namespace combat
