/*
 * Joins a weapon's rows with the grade and coins kept in the user preferences. The constructor
 * reads the stored grade once and clamps it, so an object is a snapshot: after storeGrade a new
 * one must be made to see the change. Row lookups go through row(), whose null for a missing row
 * becomes a price of 0 or an empty text.
 */
#include "Classes/UI/KZWeaponGrades.h"

#include <algorithm>

#include "Classes/WeaponCatalog.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/UserDefault.h"
#include "server/BKDefaults.h"
#include "support/store/SHStoredKeys.h"

KZWeaponGrades::KZWeaponGrades(const engine::Array* rows, KZTypeWeapon weapon)
    : rows_(rows), rowCount_(rows ? static_cast<int>(rows->count()) : 0) {
    // With 5 rows a stored 7 becomes 4. With no rows the upper bound is raised from -1 to 0, as
    // clamp needs a bound not below the lower one.
    grade_ = std::clamp(storedGrade(weapon), 0, std::max(rowCount_ - 1, 0));
}

const engine::Dictionary* KZWeaponGrades::row(int grade) const {
    if (!rows_ || grade < 0 || grade >= rowCount_) {
        return nullptr;
    }
    return dynamic_cast<const engine::Dictionary*>(
        rows_->objectAtIndex(static_cast<std::size_t>(grade)));
}

unsigned KZWeaponGrades::price() const {
    const engine::Dictionary* next = row(nextGrade());
    return next ? static_cast<unsigned>(std::max(next->intForKey("Gold"), 0)) : 0u;
}

std::string KZWeaponGrades::text(int grade, const std::string& field) const {
    const engine::Dictionary* found = row(grade);
    return found ? found->stringForKey(field) : std::string();
}

int KZWeaponGrades::storedGrade(KZTypeWeapon weapon) {
    return engine::UserDefault::getInstance()->getIntegerForKey(WeaponCatalog::gradeKey(weapon), 0);
}

void KZWeaponGrades::storeGrade(KZTypeWeapon weapon, int grade) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(WeaponCatalog::gradeKey(weapon), grade);
    preferences->flush();
}

unsigned KZWeaponGrades::storedCoins() {
    const int coins = engine::UserDefault::getInstance()->getIntegerForKey(SHStoredKeys::kCoins,
                                                                           BKDefaults::coins);
    // Raised to 0 before the cast, since -1 would turn into a huge unsigned fortune.
    return static_cast<unsigned>(std::max(coins, 0));
}

void KZWeaponGrades::storeCoins(unsigned coins) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kCoins, static_cast<int>(coins));
    preferences->flush();
}
