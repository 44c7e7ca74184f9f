/*
 * Turns the parsed rating file into one list of grade rows per weapon and answers what a stored
 * grade means. The read stops at the first structural defect and returns a message naming the
 * spot, so a successful catalog has at least one row for each weapon. The row and price lookups
 * rely on that, and they limit the grade they are given to the rows that exist, so callers can
 * pass the number from the preferences as it was stored.
 */
#include "Classes/WeaponCatalog.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "support/store/SHStoredKeys.h"

namespace {

WeaponRatingRow readRow(const engine::Dictionary& entry, const std::string& fileName) {
    // The file may come from a download: its picture names stay inside the resources.
    const auto picture = [&entry, &fileName](const char* key) {
        return engine::FileUtils::nameFromDataFile(entry.stringForKey(key), fileName);
    };
    WeaponRatingRow row;
    row.damage = entry.intForKey("damage");
    row.frequency = entry.intForKey("frequency");
    row.bulletCount = entry.intForKey("bullet_count");
    row.imageName = picture("image_name");
    row.choiceFileName = picture("choice_file_name");
    row.handFileName = picture("hand_file_name");
    row.gold = entry.intForKey("Gold");
    row.upGradeImage = picture("UpGrade_image");
    return row;
}

}  // namespace

LoadResult<WeaponCatalog> WeaponCatalog::read(const engine::Dictionary* root,
                                              const std::string& fileName) {
    using Result = LoadResult<WeaponCatalog>;
    if (!root) {
        return Result::failure(fileName + ": the file is missing or is not a property list");
    }
    const engine::Dictionary* data = root->dictionaryForKey("data");
    if (!data) {
        return Result::failure(fileName + ": there is no \"data\" dictionary");
    }
    WeaponCatalog catalog;
    for (int index = 0; index < kWeaponCount; ++index) {
        const auto weapon = static_cast<KZTypeWeapon>(index);
        const std::string key = arrayKey(weapon);
        const engine::Array* grades = data->arrayForKey(key);
        if (!grades) {
            return Result::failure(fileName + ": \"data\" has no \"" + key + "\" array");
        }
        // An empty list would make topGrade -1, leaving effectiveGrade with an upper bound below
        // its lower one and row() with nothing to index.
        if (grades->count() == 0) {
            return Result::failure(fileName + ": \"" + key + "\" has no grades");
        }
        auto& rows = catalog.rows_[static_cast<std::size_t>(index)];
        for (std::size_t n = 0; n < grades->count(); ++n) {
            // The cast gives null for an element of another type, so one stray string or number
            // fails the whole read instead of shifting the later grades down by one.
            const auto* entry = dynamic_cast<const engine::Dictionary*>(grades->objectAtIndex(n));
            if (!entry) {
                return Result::failure(fileName + ": " + key + "[" + std::to_string(n) +
                                       "] is not a dictionary");
            }
            // The position in the array is the grade: element 0 becomes grade 0, and reordering
            // the file changes what stored grades mean.
            rows.push_back(readRow(*entry, fileName));
        }
    }
    return Result::success(std::move(catalog));
}

// Counts from 1, while gradeKey passes the enum value on from 0: weapon 0 is read from
// "Weapon_Rating_1" but its grade is stored under weapon index 0.
std::string WeaponCatalog::arrayKey(KZTypeWeapon weapon) {
    return "Weapon_Rating_" + std::to_string(static_cast<int>(weapon) + 1);
}

std::string WeaponCatalog::gradeKey(KZTypeWeapon weapon) {
    return SHStoredKeys::weaponGradeKey(static_cast<int>(weapon));
}

// Returns the number unlimited, since without a catalog the top grade is not known here.
int WeaponCatalog::storedGrade(const IntegerPreferences& preferences, KZTypeWeapon weapon) {
    return preferences.getIntegerForKey(gradeKey(weapon), 0);
}

int WeaponCatalog::rowCount(KZTypeWeapon weapon) const {
    return static_cast<int>(rows_[static_cast<std::size_t>(weapon)].size());
}

// With five rows the top grade is 4, so a stored 7 counts as 4 and a stored -1 as 0.
int WeaponCatalog::effectiveGrade(KZTypeWeapon weapon, int storedGrade) const {
    return std::clamp(storedGrade, 0, topGrade(weapon));
}

const WeaponRatingRow& WeaponCatalog::row(KZTypeWeapon weapon, int storedGrade) const {
    const auto grade = static_cast<std::size_t>(effectiveGrade(weapon, storedGrade));
    return rows_[static_cast<std::size_t>(weapon)][grade];
}

WeaponPrice WeaponCatalog::price(KZTypeWeapon weapon, int storedGrade) const {
    const int grade = effectiveGrade(weapon, storedGrade);
    // With five rows, a stored 2 gives row 3's gold and an offer; a stored 4 or 9 gives row 4's
    // gold and no offer.
    if (grade < topGrade(weapon)) {
        return {row(weapon, grade + 1).gold, true};
    }
    return {row(weapon, grade).gold, false};
}
