#pragma once

#include <string>

#include "Classes/KZTypeWeapon.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

// One weapon's grades as the rating file lists them (an array of rows), read the way the weapon
// screen and the upgrade dialog show them: the stored grade clamped to the rows there are, the
// row after it, and the price of that next row.
class KZWeaponGrades {
public:
    KZWeaponGrades(const engine::Array* rows, KZTypeWeapon weapon);

    // The stored grade, shown as the top grade when it lies beyond the last row.
    int grade() const { return grade_; }
    int rowCount() const { return rowCount_; }
    bool canUpgrade() const { return grade_ < rowCount_ - 1; }
    // The next row while there is one, else the top row itself.
    int nextGrade() const { return canUpgrade() ? grade_ + 1 : grade_; }
    const engine::Dictionary* row(int grade) const;
    // The "Gold" of the next row: what the next grade costs, or at the top what the last cost.
    unsigned price() const;
    // Text of a field of a row; empty when the row or the field is missing.
    std::string text(int grade, const std::string& field) const;

    static int storedGrade(KZTypeWeapon weapon);
    static void storeGrade(KZTypeWeapon weapon, int grade);
    // "SANDBOX_COINS", 500 for a new player.
    static unsigned storedCoins();
    static void storeCoins(unsigned coins);

private:
    const engine::Array* rows_;
    int rowCount_ = 0;
    int grade_ = 0;
};
