/*
 * Follows the weapon screen from its opening for a chapter and level to the start of that level.
 * Starting takes a life at once, plays a timed flight of the heart and only then brings up the
 * game layer, so the tests step through simulated seconds on both sides of that moment. Other
 * tests cover the refusal without lives, the grade labels and upgrade buttons, and the sprite
 * sheets that opening the screen loads.
 */
#include "Classes/UI/KZWeaponUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DataManage.h"
#include "Classes/GameLayer.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "Classes/UI/KZUpgradeWeapon.h"
#include "Classes/WeaponCatalog.h"
#include "engine/base/Array.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/label/QBImageLabelSprite.h"
#include "ui/widget/BRUtility.h"

namespace screens {
namespace {

// The glyph pictures a label shows, in order.
std::vector<const engine::Texture2D*> glyphs(const QBImageLabelSprite* label) {
    // The label must not be null. Comparing textures tells apart two labels with equally many
    // glyphs, such as LV-1 and LV-2.
    std::vector<const engine::Texture2D*> shown;
    for (const auto& sprite : label->getSprites()) {
        shown.push_back(sprite->getTexture());
    }
    return shown;
}

class KZWeaponUpgradeTest : public ScreensTest {
protected:
    // The scene is kept in base_ so that a test can later look for nodes placed directly on it.
    KZWeaponUpgrade* open(unsigned chapter, unsigned level) {
        base_ = run(engine::Scene::create());
        KZWeaponUpgrade::showInDialog(chapter, level);
        frames(30);
        return top<KZWeaponUpgrade>();
    }
    // Looks through the direct children of whichever scene is running now, so it works before and
    // after a scene change. Null means that no level has started.
    static GameLayer* levelOnStage() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<GameLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    engine::Scene* base_ = nullptr;
};

TEST_F(KZWeaponUpgradeTest, StartWithTheLastLifeFliesTheHeartThenOpensTheLevel) {
    store(SHStoredKeys::kLives, 1);
    KZWeaponUpgrade* screen = open(2, 4);
    ASSERT_NE(screen, nullptr);
    tapNode(screen->getStartItem());
    // The life is gone right after the tap, in memory and in the preferences, long before the
    // level appears.
    EXPECT_EQ(BKDataShare::shareData()->lives(), 0u);
    EXPECT_EQ(stored(SHStoredKeys::kLives), 0);
    // The invisible activity view takes every touch while the heart flies.
    tapNode(screen->getStartItem());
    EXPECT_EQ(BKDataShare::shareData()->lives(), 0u);
    // The level is absent after 1.7 seconds and must be there after 1.9 plus two frames, so a
    // change to the flight's length has to change these numbers too.
    seconds(1.7f);
    EXPECT_EQ(levelOnStage(), nullptr) << "the heart is still on its way";
    seconds(0.2f);
    frames(2);
    GameLayer* level = levelOnStage();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getSceneIndex(), 2);
    EXPECT_EQ(level->getStageIndex(), 4);
    // The chosen chapter and level are also passed on through the shared navigation data, which
    // the fixture had set to 0.
    EXPECT_EQ(DataManage::shareData()->chapterIndex, 2);
    EXPECT_EQ(DataManage::shareData()->levelIndex, 4);
    EXPECT_EQ(base_->getChildByTag(BRUtility::kActivityTag), nullptr);
    EXPECT_EQ(SHUI::SHDialogQueue::shareQueue()->getShownCount(), 0) << "the screen closed";
}

TEST_F(KZWeaponUpgradeTest, StartWithoutLivesOffersTheOutOfLivesDialogAndStays) {
    store(SHStoredKeys::kLives, 0);
    KZWeaponUpgrade* screen = open(0, 0);
    ASSERT_NE(screen, nullptr);
    tapNode(screen->getStartItem());
    EXPECT_NE(top<KZNoMoreLifeDlg>(), nullptr);
    // Two seconds is longer than a successful start takes, so a level that had been started by
    // mistake would be on stage by now.
    seconds(2.0f);
    EXPECT_EQ(levelOnStage(), nullptr);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(stored(SHStoredKeys::kLives, -1), 0);
    top<KZNoMoreLifeDlg>()->OnClose(nullptr);
    frames(1);
    EXPECT_EQ(top<KZWeaponUpgrade>(), screen);
}

TEST_F(KZWeaponUpgradeTest, GradesPricesAndTheTopGrade) {
    // Weapon 3 (rocket) stored far beyond its rows: shown at the top, its button disabled.
    store(WeaponCatalog::gradeKey(KZTypeWeaponRocket).c_str(), 99);
    KZWeaponUpgrade* screen = open(0, 0);
    ASSERT_NE(screen, nullptr);
    engine::Array* rockets = screen->getRatingArray(KZTypeWeaponRocket);
    // The expected grade comes from the screen's own table, so the test holds when rows are added.
    // With 10 rows, for example, the label would be LV-10 and have 3 + 2 glyphs.
    const int rows = static_cast<int>(rockets->count());
    EXPECT_FALSE(screen->getUpgradeButton(KZTypeWeaponRocket)->isEnabled());
    EXPECT_EQ(screen->getLevelLabel(KZTypeWeaponRocket)->getSprites().size(),
              3u + std::to_string(rows).size())
        << "LV- and the top grade";
    EXPECT_TRUE(screen->getUpgradeButton(KZTypeWeaponPistol)->isEnabled());
    EXPECT_EQ(screen->getLevelLabel(KZTypeWeaponPistol)->getSprites().size(), 4u) << "LV-1";

    // Upgrading in the dialog shows at once on the screen.
    const auto before = glyphs(screen->getLevelLabel(KZTypeWeaponPistol));
    // The coins are stored before the dialog opens, and are enough for its upgrade button to work.
    store(SHStoredKeys::kCoins, 100000);
    tapNode(screen->getUpgradeButton(KZTypeWeaponPistol));
    auto* dialog = top<KZUpgradeWeapon>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCurrentKind(), KZTypeWeaponPistol);
    frames(10);
    tapNode(dialog->getUpgradeItem());
    EXPECT_EQ(stored(WeaponCatalog::gradeKey(KZTypeWeaponPistol).c_str()), 1);
    EXPECT_NE(glyphs(screen->getLevelLabel(KZTypeWeaponPistol)), before) << "LV-2 now";
}

TEST_F(KZWeaponUpgradeTest, TheLevelsSheetsAreLoadedWhileTheScreenIsUp) {
    // Dropping the cache first proves that the frames found below were loaded by opening the
    // screen and were not left from earlier.
    engine::SpriteFrameCache::destroyInstance();
    ASSERT_NE(open(0, 0), nullptr);
    // From this line the local name hides the fixture's frames() method, so any stepping has to
    // happen before it.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(frames->spriteFrameByName("blood_bomb_1.png"), nullptr) << "the shared sheets";
    EXPECT_NE(frames->spriteFrameByName("js-01gj0001.png"), nullptr) << "a kind the level sends";
}

}  // namespace
}  // namespace screens
