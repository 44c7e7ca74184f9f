/*
 * Spends stored coins on weapon upgrades, cheapest first, and reports grades as the player sees
 * them. Prices and grade limits come from the catalogue, while coins and grades are read from and
 * written to the preferences.
 */
#include "WeaponShop.h"

#include "support/store/SHStoredKeys.h"

namespace {

// On equal prices the earlier weapon wins, because a later one replaces it only when strictly
// cheaper.
constexpr std::array<KZTypeWeapon, 4> kTieOrder = {KZTypeWeaponPistol, KZTypeWeaponGrenade,
                                                   KZTypeWeaponKnife, KZTypeWeaponRocket};

}  // namespace

int WeaponShop::buyWhatTheCoinsAllow(IntegerPreferences& preferences, int newPlayerCoins) const {
    int coins = preferences.getIntegerForKey(SHStoredKeys::kCoins, newPlayerCoins);
    int bought = 0;
    // Each round buys one upgrade and looks up the prices again, as the new grade may cost more.
    // With 500 coins and offers at 200 and 400, the 200 is bought and 300 remain, too little for
    // the 400.
    for (;;) {
        bool found = false;
        KZTypeWeapon cheapest = KZTypeWeaponKnife;
        int cheapestGold = 0;
        for (KZTypeWeapon weapon : kTieOrder) {
            const int grade = WeaponCatalog::storedGrade(preferences, weapon);
            const WeaponPrice price = catalog_.price(weapon, grade);
            if (price.upgradeOffered && price.gold <= coins &&
                (!found || price.gold < cheapestGold)) {
                found = true;
                cheapest = weapon;
                cheapestGold = price.gold;
            }
        }
        if (!found) {
            break;
        }
        coins -= cheapestGold;
        const int grade = WeaponCatalog::storedGrade(preferences, cheapest);
        // Counts up from the effective grade, which the catalogue derives from the stored one.
        preferences.setIntegerForKey(WeaponCatalog::gradeKey(cheapest),
                                     catalog_.effectiveGrade(cheapest, grade) + 1);
        ++bought;
    }
    // Written even if nothing was bought, so a new player's starting coins become a stored value.
    preferences.setIntegerForKey(SHStoredKeys::kCoins, coins);
    return bought;
}

std::array<int, 4> WeaponShop::shownGrades(const IntegerPreferences& preferences) const {
    std::array<int, 4> shown{};
    for (int index = 0; index < 4; ++index) {
        const auto weapon = static_cast<KZTypeWeapon>(index);
        // Slots follow the enum's values, not the tie order; stored grades start at 0 and shown
        // ones at 1.
        shown[static_cast<std::size_t>(index)] =
            catalog_.effectiveGrade(weapon, WeaponCatalog::storedGrade(preferences, weapon)) + 1;
    }
    return shown;
}
