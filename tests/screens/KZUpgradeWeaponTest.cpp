/*
 * Tests the dialog that sells the next grade of one weapon, using small tables built here in place
 * of the game's own data. A table row is one grade, the stored grade is a zero-based row index,
 * and the label shows that index plus one. Buying lowers the coins, raises the grade, posts a
 * refresh and tells the delegate, and the tests follow all four. Labels are made of glyph sprites,
 * so they are checked by glyph count or by texture and not by text.
 */
#include "Classes/UI/KZUpgradeWeapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/KZShopDlg.h"
#include "Classes/UI/KZUpgradeWeaponDelegate.h"
#include "Classes/WeaponCatalog.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/label/QBImageLabelSprite.h"

namespace screens {
namespace {

// One grade of a weapon table, with its numbers kept as text because the dictionary entries are
// strings.
struct Row {
    const char* gold;
    const char* damage;
    const char* bullets;  // null: no "bullet_count"
    const char* picture;
};

engine::Array* rows(const std::vector<Row>& table) {
    engine::Array* array = engine::Array::create();
    for (const Row& row : table) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(row.gold), "Gold");
        entry->setObject(engine::String::create(row.damage), "damage");
        // A null count leaves the key out, while an empty string stores an empty value. The
        // ammunition test needs both forms.
        if (row.bullets) {
            entry->setObject(engine::String::create(row.bullets), "bullet_count");
        }
        entry->setObject(engine::String::create(row.picture), "UpGrade_image");
        array->addObject(entry);
    }
    return array;
}

// How many glyphs a label shows ("LV-2" is four).
std::string shown(const QBImageLabelSprite* label) {
    // The count is returned as text so that a missing label can read as "none". It cannot tell
    // LV-1 from LV-2, nor 300 from 700, as their lengths are equal.
    return label ? std::to_string(label->getSprites().size()) : "none";
}

// Records the dialogs that report a finished upgrade, one entry for each call, so both the sender
// and the number of calls can be checked.
class Listener : public KZUpgradeWeaponDelegate {
public:
    void upgradeDidFinished(KZUpgradeWeapon* dialog) override { heard.push_back(dialog); }
    std::vector<KZUpgradeWeapon*> heard;
};

class KZUpgradeWeaponTest : public ScreensTest {
protected:
    KZUpgradeWeapon* open(engine::Array* levels, KZTypeWeapon kind) {
        // A scene is started only when none is running, so a test can open several dialogs one
        // after another on the same scene.
        if (!engine::Director::getInstance().getRunningScene()) {
            run(engine::Scene::create());
        }
        SHUI::SHDialogQueue::shareQueue()->insertDialog(
            KZUpgradeWeapon::create(levels, kind, &listener_), 0);
        frames(30);
        return top<KZUpgradeWeapon>();
    }
    Listener listener_;
    // Three pistol grades: 300 for the second, 700 for the third.
    engine::RefPtr<engine::Array> pistol_ = rows({{"0", "20", nullptr, "weapon_pistol_1.png"},
                                                  {"300", "35", nullptr, "weapon_pistol_2.png"},
                                                  {"700", "50", nullptr, "weapon_pistol_3.png"}});
};

TEST_F(KZUpgradeWeaponTest, BuyingTheNextGradeWithEnoughCoins) {
    // 1000 coins pay for both steps exactly: 1000 - 300 leaves 700, and 700 - 700 leaves 0.
    store(SHStoredKeys::kCoins, 1000);
    int refreshes = 0;
    // The address of the local counter serves as the observer's key. The same key removes the
    // observer at the end, before the counter goes out of scope.
    engine::NotificationCenter::getInstance().addObserver(
        &refreshes, BKDataShare::kRefreshNotification, [&refreshes](engine::Ref*) { ++refreshes; });
    KZUpgradeWeapon* dialog = open(pistol_.get(), KZTypeWeaponPistol);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog->getCurrentLevelLabel()), "4") << "LV-1";
    EXPECT_EQ(shown(dialog->getPriceLabel()), "3") << "300";
    EXPECT_TRUE(dialog->getUpgradeItem()->isEnabled());

    tapNode(dialog->getUpgradeItem());
    EXPECT_EQ(stored(SHStoredKeys::kCoins), 700);
    EXPECT_EQ(stored(WeaponCatalog::gradeKey(KZTypeWeaponPistol).c_str()), 1);
    EXPECT_EQ(refreshes, 1) << "the lobby's coins follow";
    EXPECT_EQ(listener_.heard, std::vector<KZUpgradeWeapon*>{dialog});
    EXPECT_EQ(shown(dialog->getCurrentLevelLabel()), "4") << "LV-2";
    EXPECT_EQ(shown(dialog->getNextLevelLabel()), "4") << "LV-3";
    EXPECT_TRUE(dialog->getUpgradeItem()->isEnabled()) << "700 coins buy the 700 grade";

    tapNode(dialog->getUpgradeItem());
    EXPECT_EQ(stored(SHStoredKeys::kCoins), 0);
    EXPECT_EQ(stored(WeaponCatalog::gradeKey(KZTypeWeaponPistol).c_str()), 2);
    EXPECT_FALSE(dialog->getUpgradeItem()->isEnabled()) << "the top grade";
    // A tap on the disabled button must leave the grade at 2 and the delegate's count at two
    // calls.
    tapNode(dialog->getUpgradeItem());
    EXPECT_EQ(stored(WeaponCatalog::gradeKey(KZTypeWeaponPistol).c_str()), 2);
    EXPECT_EQ(listener_.heard.size(), 2u);
    engine::NotificationCenter::getInstance().removeAllObservers(&refreshes);
}

TEST_F(KZUpgradeWeaponTest, TheTopGradeShowsTheLastRowOnBothSides) {
    // Coins are plentiful, so a disabled button can only be due to the top grade. Stored grade 2
    // is the third and last row, shown as LV-3.
    store(SHStoredKeys::kCoins, 100000);
    store(WeaponCatalog::gradeKey(KZTypeWeaponPistol).c_str(), 2);
    KZUpgradeWeapon* dialog = open(pistol_.get(), KZTypeWeaponPistol);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getUpgradeItem()->isEnabled());
    // Sprite 3 is the digit after the three glyphs of "LV-". The same texture on both sides means
    // the same digit, which a glyph count could not show.
    EXPECT_EQ(dialog->getCurrentLevelLabel()->getSprites()[3]->getTexture(),
              dialog->getNextLevelLabel()->getSprites()[3]->getTexture())
        << "LV-3 on both sides";
    EXPECT_EQ(shown(dialog->getPriceLabel()), "3") << "the last row's 700";
}

TEST_F(KZUpgradeWeaponTest, CoinsBoughtMeanwhileEnableTheButtonWithinATenthOfASecond) {
    // 299 is one coin short of the second grade's 300, so this checks the exact limit from below
    // and the next store checks it from above.
    store(SHStoredKeys::kCoins, 299);
    KZUpgradeWeapon* dialog = open(pistol_.get(), KZTypeWeaponPistol);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getUpgradeItem()->isEnabled());
    store(SHStoredKeys::kCoins, 300);
    // store() only writes the preferences and posts no notification, so the dialog has to notice
    // the new coins by itself within these six frames.
    frames(6);
    EXPECT_TRUE(dialog->getUpgradeItem()->isEnabled());
    // The buy button opens the shop over the dialog.
    dialog->clickBuy(nullptr);
    frames(1);
    EXPECT_NE(top<KZShopDlg>(), nullptr);
}

TEST_F(KZUpgradeWeaponTest, AmmunitionShowsAsItsCountTheUnlimitedPictureOrNothing) {
    // The first grade has a count of 3 and the second an empty one, so one dialog shows both forms
    // side by side.
    const engine::RefPtr<engine::Array> launcher =
        rows({{"0", "80", "3", "weapon_grenade_1.png"}, {"500", "90", "", "weapon_grenade_2.png"}});
    KZUpgradeWeapon* grenade = open(launcher.get(), KZTypeWeaponGrenade);
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(shown(grenade->getCurrentAmmoLabel()), "1") << "3 rounds";
    EXPECT_EQ(grenade->getNextAmmoLabel(), nullptr) << "an empty count is unlimited";
    // Each dialog is closed before the next is opened, so the lookup after open() finds the new
    // weapon's dialog.
    grenade->close();
    KZUpgradeWeapon* pistol = open(pistol_.get(), KZTypeWeaponPistol);
    EXPECT_EQ(pistol->getCurrentAmmoLabel(), nullptr);
    pistol->close();
    // The knife row does carry a count of 9, so the missing label shows that the weapon kind
    // decides here and not the data.
    const engine::RefPtr<engine::Array> blade = rows({{"0", "30", "9", "weapon_knife_1.png"}});
    KZUpgradeWeapon* knife = open(blade.get(), KZTypeWeaponKnife);
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->getCurrentAmmoLabel(), nullptr) << "the knife shows no ammunition at all";
}

}  // namespace
}  // namespace screens
