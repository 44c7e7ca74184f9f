#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/IntegerPreferences.h"
#include "Classes/KZTypeWeapon.h"
#include "Classes/LoadResult.h"
#include "Classes/WeaponPrice.h"
#include "Classes/WeaponRatingRow.h"

namespace engine {
class Dictionary;
}

// The grades of the four weapons as the rating file lists them, and what a stored grade means:
// its row and the price of the next one. Every weapon has at least one grade.
class WeaponCatalog {
public:
    static constexpr const char* kFileName = "weapon_rating.plist";

    // root is null when the file is missing or could not be read as a property list. fileName
    // only labels the messages.
    static LoadResult<WeaponCatalog> read(const engine::Dictionary* root,
                                          const std::string& fileName);

    // "Weapon_Rating_1" ... "Weapon_Rating_4".
    static std::string arrayKey(KZTypeWeapon weapon);
    // "SANDBOX_WEAPON0_GRADE" ... "SANDBOX_WEAPON3_GRADE".
    static std::string gradeKey(KZTypeWeapon weapon);
    // 0 when nothing is stored.
    static int storedGrade(const IntegerPreferences& preferences, KZTypeWeapon weapon);

    int rowCount(KZTypeWeapon weapon) const;
    int topGrade(KZTypeWeapon weapon) const { return rowCount(weapon) - 1; }
    // A stored grade beyond the top grade is the top grade; one below 0 is grade 0.
    int effectiveGrade(KZTypeWeapon weapon, int storedGrade) const;
    const WeaponRatingRow& row(KZTypeWeapon weapon, int storedGrade) const;
    // Row 0's price is never charged: grade 0 is where every weapon starts.
    WeaponPrice price(KZTypeWeapon weapon, int storedGrade) const;

private:
    std::array<std::vector<WeaponRatingRow>, kWeaponCount> rows_;
};
