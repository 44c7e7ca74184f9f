#pragma once

#include <array>

#include "Classes/IntegerPreferences.h"
#include "Classes/WeaponCatalog.h"

// The upgrades the economy plans for a player between two levels: while the coins allow, the
// cheapest next grade on offer, ties going to the pistol, then the grenade launcher, the knife
// and the rocket launcher. Prices and top grades are the weapon table's; coins and grades are
// the player's stored ones.
class WeaponShop {
public:
    explicit WeaponShop(const WeaponCatalog& catalog) : catalog_(catalog) {}

    // Spends the stored coins on grades and stores what is left; the number of grades bought.
    int buyWhatTheCoinsAllow(IntegerPreferences& preferences, int newPlayerCoins) const;
    // The stored grades as the screens show them, LV 1 ... 6.
    std::array<int, 4> shownGrades(const IntegerPreferences& preferences) const;

private:
    const WeaponCatalog& catalog_;
};
