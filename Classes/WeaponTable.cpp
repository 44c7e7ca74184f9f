/*
 * Builds a level's weapon table by reading the stored grades, looking up each one's row in the
 * catalog and copying its values into a bullet record. The records sit in enum order because they
 * are found by weapon index afterwards. The pistol starts in hand, and ChangeWeapon later
 * refreshes the shot template from the table.
 */
#include "Classes/WeaponTable.h"

#include <algorithm>
#include <climits>

#include "Classes/DesignArea.h"

namespace {

// Twice the row's ammunition, kept within 0 ... INT_MAX whatever the file says.
int doubledAmmunition(int bulletCount) {
    // Limiting before doubling keeps the multiplication from overflowing: the largest result is
    // INT_MAX - 1, and -5 gives 0.
    return std::clamp(bulletCount, 0, INT_MAX / 2) * 2;
}

}  // namespace

WeaponTable WeaponTable::InitWeaponData(const WeaponCatalog& catalog,
                                        const IntegerPreferences& preferences) {
    WeaponTable table;
    for (int index = 0; index < kWeaponCount; ++index) {
        // Kept as stored, even beyond the top grade; catalog.row limits it when the row is looked
        // up.
        table.weaponGrades[static_cast<std::size_t>(index)] =
            WeaponCatalog::storedGrade(preferences, static_cast<KZTypeWeapon>(index));
    }
    table.weapons.reserve(kWeaponCount);
    for (int index = 0; index < kWeaponCount; ++index) {
        const auto weapon = static_cast<KZTypeWeapon>(index);
        const WeaponRatingRow& row =
            catalog.row(weapon, table.weaponGrades[static_cast<std::size_t>(index)]);
        _bulletdata entry;
        // Kinds count from 1, so the weapon at index 0 has kind 1.
        entry.weaponKind = index + 1;
        entry.damage = row.damage;
        entry.frequency = row.frequency;
        entry.imageName = row.imageName;
        entry.choiceFileName = row.choiceFileName;
        // The knife is never drawn in the hero's hand from the table.
        if (weapon != KZTypeWeaponKnife) {
            entry.handFileName = row.handFileName;
        }
        // The other weapons keep the record's default bullet count, whatever the file gives for
        // them.
        if (weapon == KZTypeWeaponGrenade || weapon == KZTypeWeaponRocket) {
            entry.bulletCount = doubledAmmunition(row.bulletCount);
        }
        table.weapons.push_back(entry);
    }
    // Where grenades land is derived from this reach.
    table.weapons[KZTypeWeaponGrenade].range = static_cast<int>(DesignArea::W * 0.4);
    table.currentWeapon = KZTypeWeaponPistol;
    table.shotTemplate.weaponKind = table.weapons[KZTypeWeaponPistol].weaponKind;
    table.shotTemplate.damage = table.weapons[KZTypeWeaponPistol].damage;
    return table;
}

// Needs a table filled by InitWeaponData, as the index is not checked against an empty list. Only
// the stats are copied; the picture names stay in the weapon's own record.
void WeaponTable::ChangeWeapon(KZTypeWeapon weapon) {
    currentWeapon = weapon;
    const _bulletdata& row = weapons[static_cast<std::size_t>(weapon)];
    shotTemplate.weaponKind = row.weaponKind;
    shotTemplate.damage = row.damage;
    shotTemplate.frequency = row.frequency;
    shotTemplate.bulletCount = row.bulletCount;
    shotTemplate.range = row.range;
}
