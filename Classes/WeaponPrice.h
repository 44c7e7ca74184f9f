#pragma once

// What the next grade of a weapon costs, or, at the top grade, the price shown without an
// upgrade on offer.
struct WeaponPrice {
    int gold = 0;
    bool upgradeOffered = false;
};
