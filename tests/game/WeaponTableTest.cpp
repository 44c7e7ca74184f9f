/*
 * Checks how weapon ratings travel from a property list to the weapon in hand. ratingDictionary
 * builds a complete rating tree in memory, WeaponCatalog::read validates it and turns it into
 * rows, and WeaponTable::InitWeaponData picks one row per weapon by the grade stored in the
 * preferences. The figures in the tree encode their weapon and grade, so a wrong row shows at once
 * in a failed comparison. Tests of refusals and odd values first damage one spot of that tree and
 * then read it. The knife hint is tested apart from all this, with the same in-memory preferences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/KnifeFirstUseHint.h"
#include "Classes/WeaponTable.h"
#include "MapPreferences.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace {

constexpr int kGrades = 3;
// The gold of a row is the price of reaching that grade, so the first one costs nothing and an
// upgrade from grade 1 costs 250.
const int kGold[kGrades] = {0, 100, 250};

// These helpers keep no reference to what they create, so a test opens an AutoreleasePool before
// it builds a tree and holds it while the tree is in use.
void put(engine::Dictionary* row, const char* key, const std::string& value) {
    row->setObject(engine::String::create(value), key);
}

// Three grades per weapon. Damage is 10 x weapon number + grade, ammunition 5 + grade, and
// every row carries every key, so that what a weapon must not take from its row shows.
engine::Dictionary* ratingDictionary() {
    auto* data = engine::Dictionary::create();
    for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
        auto* grades = engine::Array::create();
        for (int grade = 0; grade < kGrades; ++grade) {
            const std::string tag = std::to_string(weapon) + "_" + std::to_string(grade);
            auto* row = engine::Dictionary::create();
            // The rocket, weapon 3 counted from 0, has 10 x 4 + 2 = 42 at its top grade.
            put(row, "damage", std::to_string(10 * (weapon + 1) + grade));
            put(row, "frequency", std::to_string(100 * (grade + 1)));
            put(row, "bullet_count", std::to_string(5 + grade));
            put(row, "image_name", "button_" + tag + ".png");
            put(row, "choice_file_name", "chosen_" + tag + ".png");
            put(row, "hand_file_name", "hand_" + tag + ".png");
            put(row, "Gold", std::to_string(kGold[grade]));
            put(row, "UpGrade_image", "grade_" + tag + ".png");
            grades->addObject(row);
        }
        // arrayKey supplies the name under which read looks for the grades, so the tree follows a
        // change of the naming by itself. The literal names are pinned down in a test of their
        // own.
        data->setObject(grades, WeaponCatalog::arrayKey(static_cast<KZTypeWeapon>(weapon)));
    }
    auto* root = engine::Dictionary::create();
    root->setObject(data, "data");
    return root;
}

WeaponCatalog catalog() {
    auto result = WeaponCatalog::read(ratingDictionary(), WeaponCatalog::kFileName);
    // EXPECT and not ASSERT, because the fatal form works only in functions that return void.
    EXPECT_TRUE(result.ok()) << result.error;
    return std::move(*result.value);
}

// Stores the grades just as given, also those outside 0 to 2, so that the clamping is left to the
// code under test.
MapPreferences storedGrades(int knife, int pistol, int grenade, int rocket) {
    MapPreferences preferences;
    const int grades[] = {knife, pistol, grenade, rocket};
    for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
        preferences.values[WeaponCatalog::gradeKey(static_cast<KZTypeWeapon>(weapon))] =
            grades[weapon];
    }
    return preferences;
}

TEST(WeaponTable, AFreshInstallUsesTheFirstRowOfEveryWeaponWithThePistolInHand) {
    engine::AutoreleasePool pool;
    const auto table = WeaponTable::InitWeaponData(catalog(), MapPreferences{});
    ASSERT_EQ(table.weapons.size(), 4u);
    struct Row {
        int kind, damage, frequency, bullets, range;
        const char *image, *choice, *hand;
    };
    // Ammunition is twice the figure of the row, 5 x 2 = 10, and only grenade and rocket take it;
    // the range of 192 belongs to the grenade alone. The knife must leave out the hand picture
    // although its row names one.
    const Row expected[] = {
        {1, 10, 100, 0, 0, "button_0_0.png", "chosen_0_0.png", ""},
        {2, 20, 100, 0, 0, "button_1_0.png", "chosen_1_0.png", "hand_1_0.png"},
        {3, 30, 100, 10, 192, "button_2_0.png", "chosen_2_0.png", "hand_2_0.png"},
        {4, 40, 100, 10, 0, "button_3_0.png", "chosen_3_0.png", "hand_3_0.png"},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const _bulletdata& weapon = table.weapons[k];
        EXPECT_EQ(weapon.weaponKind, expected[k].kind) << k;
        EXPECT_EQ(weapon.damage, expected[k].damage) << k;
        EXPECT_EQ(weapon.frequency, expected[k].frequency) << k;
        EXPECT_EQ(weapon.bulletCount, expected[k].bullets) << k;
        EXPECT_EQ(weapon.range, expected[k].range) << k;
        EXPECT_EQ(weapon.imageName, expected[k].image) << k;
        EXPECT_EQ(weapon.choiceFileName, expected[k].choice) << k;
        EXPECT_EQ(weapon.handFileName, expected[k].hand) << k;
        EXPECT_FALSE(weapon.lowShot);
        EXPECT_EQ(table.weaponGrades[k], 0);
    }
    EXPECT_EQ(table.currentWeapon, KZTypeWeaponPistol);
    // The shot template is filled during InitWeaponData already, from the pistol, without a call
    // of ChangeWeapon.
    EXPECT_EQ(table.shotTemplate.weaponKind, 2);
    EXPECT_EQ(table.shotTemplate.damage, 20);
}

TEST(WeaponTable, StoredGradesPickTheirRowsAndGradesBeyondTheTableTakeTheLast) {
    engine::AutoreleasePool pool;
    const auto table = WeaponTable::InitWeaponData(catalog(), storedGrades(2, 1, 9, -3));
    // The stored values stay as they are, and only the choice of the row is clamped: 9 reads grade
    // 2 and -3 reads grade 0.
    EXPECT_EQ(table.weaponGrades, (std::array<int, 4>{2, 1, 9, -3}));
    EXPECT_EQ(table.weapons[0].damage, 12);
    EXPECT_EQ(table.weapons[1].damage, 21);
    EXPECT_EQ(table.weapons[1].frequency, 200);
    EXPECT_EQ(table.weapons[2].damage, 32);
    // Grade 2 holds 5 + 2 = 7 rounds, doubled to 14.
    EXPECT_EQ(table.weapons[2].bulletCount, 14);
    EXPECT_EQ(table.weapons[2].handFileName, "hand_2_2.png");
    EXPECT_EQ(table.weapons[3].damage, 40);
    EXPECT_EQ(table.shotTemplate.damage, 21);
}

TEST(WeaponTable, TakingAWeaponInHandGivesTheShotTemplateItsStats) {
    engine::AutoreleasePool pool;
    auto table = WeaponTable::InitWeaponData(catalog(), storedGrades(0, 0, 1, 0));
    table.ChangeWeapon(KZTypeWeaponGrenade);
    EXPECT_EQ(table.currentWeapon, KZTypeWeaponGrenade);
    EXPECT_EQ(table.shotTemplate.weaponKind, 3);
    EXPECT_EQ(table.shotTemplate.damage, 31);
    EXPECT_EQ(table.shotTemplate.frequency, 200);
    EXPECT_EQ(table.shotTemplate.bulletCount, 12);
    EXPECT_EQ(table.shotTemplate.range, 192);
    // Going back to the knife shows that no ammunition or range of the grenade stays behind in the
    // template.
    table.ChangeWeapon(KZTypeWeaponKnife);
    EXPECT_EQ(table.shotTemplate.weaponKind, 1);
    EXPECT_EQ(table.shotTemplate.bulletCount, 0);
    EXPECT_EQ(table.shotTemplate.range, 0);
}

// A navigation record of its own, so that the process-wide one stays untouched.
class FreshNavigation : public DataManage {};

TEST(KnifeFirstUseHint, ShowsOncePerRunAndFiveTimesInAll) {
    MapPreferences preferences;
    int shownInAll = 0;
    for (int run = 0; run < 8; ++run) {
        // A new record stands for a new run of the game, while the preferences outlive the runs.
        // The first limits the hint to once per run, the second to five times in all.
        FreshNavigation navigation;
        for (int take = 0; take < 3; ++take) {
            shownInAll += KnifeFirstUseHint::take(preferences, navigation) ? 1 : 0;
        }
        // From the sixth run on the hint is refused, and a refusal must leave the flag unset.
        EXPECT_EQ(navigation.knifeHintShown, run < 5) << run;
    }
    EXPECT_EQ(shownInAll, 5);
    EXPECT_EQ(preferences.values[KnifeFirstUseHint::kCountKey], 5);
}

TEST(WeaponCatalog, PricesTheNextGradeUntilTheTopWhereNoUpgradeIsOffered) {
    engine::AutoreleasePool pool;
    const WeaponCatalog weapons = catalog();
    struct Case {
        int grade;
        int shownGrade;
        int gold;
        bool offered;
    };
    // The price is the gold of the next row: grade 0 pays the 100 of row 1. At the top there is no
    // next row, so the gold of the top row itself is given and no upgrade is offered. Grades
    // outside the table are clamped first, so 7 acts as 2 and -1 as 0.
    const Case cases[] = {
        {0, 0, 100, true},  {1, 1, 250, true},  {2, 2, 250, false},
        {7, 2, 250, false}, {-1, 0, 100, true},
    };
    for (const Case& c : cases) {
        const WeaponPrice price = weapons.price(KZTypeWeaponRocket, c.grade);
        EXPECT_EQ(weapons.effectiveGrade(KZTypeWeaponRocket, c.grade), c.shownGrade) << c.grade;
        EXPECT_EQ(price.gold, c.gold) << c.grade;
        EXPECT_EQ(price.upgradeOffered, c.offered) << c.grade;
    }
    EXPECT_EQ(weapons.topGrade(KZTypeWeaponKnife), 2);
    EXPECT_EQ(weapons.row(KZTypeWeaponKnife, 1).upGradeImage, "grade_0_1.png");
}

// These keys tie the code to the rating file and to grades already saved on a device. Changing one
// would lose the stored grades or make read refuse the file.
TEST(WeaponCatalog, NamesItsArraysFromOneAndItsGradeKeysFromZero) {
    EXPECT_EQ(WeaponCatalog::arrayKey(KZTypeWeaponKnife), "Weapon_Rating_1");
    EXPECT_EQ(WeaponCatalog::arrayKey(KZTypeWeaponRocket), "Weapon_Rating_4");
    EXPECT_EQ(WeaponCatalog::gradeKey(KZTypeWeaponKnife), "SANDBOX_WEAPON0_GRADE");
    EXPECT_EQ(WeaponCatalog::gradeKey(KZTypeWeaponRocket), "SANDBOX_WEAPON3_GRADE");
}

TEST(WeaponCatalog, ARowWithoutNumbersGivesZeroAndHugeAmmunitionDoesNotOverflow) {
    engine::AutoreleasePool pool;
    auto* root = ratingDictionary();
    auto* data = root->dictionaryForKey("data");
    // The cast is unchecked and relies on ratingDictionary having put dictionaries into the array.
    // Index 0 is the row that counts, because empty preferences mean grade 0.
    auto* grenade =
        static_cast<engine::Dictionary*>(data->arrayForKey("Weapon_Rating_3")->objectAtIndex(0));
    grenade->removeObjectForKey("frequency");
    // Too large for a 32-bit int even before it is doubled, so a careless conversion could turn up
    // as a negative count. The exact limit is left open and the result only has to stay positive.
    put(grenade, "bullet_count", "99999999999");
    auto* rocket =
        static_cast<engine::Dictionary*>(data->arrayForKey("Weapon_Rating_4")->objectAtIndex(0));
    put(rocket, "bullet_count", "none");

    const auto table = WeaponTable::InitWeaponData(
        *WeaponCatalog::read(root, WeaponCatalog::kFileName).value, MapPreferences{});
    EXPECT_EQ(table.weapons[2].frequency, 0);
    EXPECT_GT(table.weapons[2].bulletCount, 0);
    EXPECT_EQ(table.weapons[3].bulletCount, 0);
}

// A downloaded grades file names pictures like any data file: inside the resources, or by
// their base name, or not at all.
TEST(WeaponCatalog, PictureNamesStayInsideTheResources) {
    engine::AutoreleasePool pool;
    auto* root = ratingDictionary();
    auto* pistol = static_cast<engine::Dictionary*>(
        root->dictionaryForKey("data")->arrayForKey("Weapon_Rating_2")->objectAtIndex(0));
    // An absolute path, a climb out of the folder and a drive letter with backslashes are each cut
    // down to the last part. The relative path in the fourth name stays inside and must come
    // through whole.
    put(pistol, "image_name", "/home/artist/weapons/pistol.png");
    put(pistol, "choice_file_name", "../../../../etc/passwd");
    put(pistol, "hand_file_name", "C:\\art\\hand.png");
    put(pistol, "UpGrade_image", "grades/pistol_1.png");
    // Has to exist before read, which writes its message while reading.
    engine::LogCapture log;
    const auto read = WeaponCatalog::read(root, WeaponCatalog::kFileName);
    const WeaponRatingRow& row = read.value->row(KZTypeWeaponPistol, 0);
    EXPECT_EQ(row.imageName, "pistol.png");
    EXPECT_EQ(row.choiceFileName, "passwd");
    EXPECT_EQ(row.handFileName, "hand.png");
    EXPECT_EQ(row.upGradeImage, "grades/pistol_1.png");
    EXPECT_TRUE(log.contains("weapon_rating.plist: file name \"/home/artist/weapons/pistol.png\""))
        << log.text();
}

TEST(WeaponCatalog, RefusesARatingFileWithoutItsStructure) {
    // Captured by reference in the cases below, so it must live as long as they do.
    const auto arrays = [](engine::Dictionary* root) { return root->dictionaryForKey("data"); };
    struct Case {
        const char* name;
        std::function<engine::Dictionary*()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"unreadable", [] { return nullptr; }, "the file is missing or is not a property list"},
        {"no data",
         [] {
             auto* root = ratingDictionary();
             root->removeObjectForKey("data");
             return root;
         },
         "there is no \"data\" dictionary"},
        {"a weapon missing",
         [&] {
             auto* root = ratingDictionary();
             arrays(root)->removeObjectForKey("Weapon_Rating_3");
             return root;
         },
         "\"data\" has no \"Weapon_Rating_3\" array"},
        {"a weapon without grades",
         [&] {
             auto* root = ratingDictionary();
             arrays(root)->setObject(engine::Array::create(), "Weapon_Rating_2");
             return root;
         },
         "\"Weapon_Rating_2\" has no grades"},
        {"a grade that is no dictionary",
         [&] {
             auto* root = ratingDictionary();
             // Appended after the three valid grades, which is why the message names index 3. It
             // also shows that read checks the whole array and not just its first entry.
             arrays(root)->arrayForKey("Weapon_Rating_4")->addObject(engine::String::create("x"));
             return root;
         },
         "Weapon_Rating_4[3] is not a dictionary"},
    };
    for (const Case& c : cases) {
        // One pool per case, opened before make() runs, so each damaged tree is released before
        // the next is built.
        engine::AutoreleasePool pool;
        const auto result = WeaponCatalog::read(c.make(), WeaponCatalog::kFileName);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error, std::string("weapon_rating.plist: ") + c.problem) << c.name;
    }
}

}  // namespace
