/*
 * Drives the level select dialog through the real dialog queue and touch path. The chapter shown
 * comes from the preferences, so open() stores it first and then puts the dialog on a new scene.
 * Progress is stored as a chapter and a level, and the tests compare the static rule, the buttons
 * and the weapon screen that a tap brings up. Dialogs stack, so a helper that opens one above the
 * level select closes it again before the next tap.
 */
#include "Classes/UI/KZSelectLevelLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/KZWeaponUpgrade.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/scroll/SHIndicator.h"
#include "ui/scroll/SHScrollPage.h"

namespace screens {
namespace {

class KZSelectLevelLayerTest : public ScreensTest {
protected:
    // The chapter goes in through the preferences, before create() runs. The 7 given to create()
    // differs from each chapter the tests use, so a dialog that took its argument would show the
    // wrong one.
    KZSelectLevelLayer* open(int chapter) {
        store(SHStoredKeys::kLastScene, chapter);
        run(engine::Scene::create());
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSelectLevelLayer::create(7), 0);
        frames(30);
        return top<KZSelectLevelLayer>();
    }
    // The level buttons in level order.
    static std::vector<engine::MenuItemSprite*> levels(KZSelectLevelLayer* dialog) {
        std::vector<engine::MenuItemSprite*> buttons;
        // The grid is nested: the first page holds menus and each menu holds items, so walking
        // both levels in child order gives the level order. An item of another type would appear
        // as a null entry.
        engine::Node* page = dialog->getScrollPage()->getPagesArray().front().get();
        for (engine::Node* menu : page->getChildren()) {
            for (engine::Node* item : menu->getChildren()) {
                buttons.push_back(dynamic_cast<engine::MenuItemSprite*>(item));
            }
        }
        return buttons;
    }
    // Taps a level and says whether the weapon screen came up for it.
    bool opensWeaponScreen(engine::MenuItemSprite* button) {
        tapNode(button);
        auto* screen = top<KZWeaponUpgrade>();
        if (!screen) {
            return false;
        }
        screen->clickClose(nullptr);
        frames(1);
        return true;
    }
};

TEST_F(KZSelectLevelLayerTest, LevelsOpenUpToTheStoredProgress) {
    struct Case {
        int scene, stage, chapter;
        int openLevels;
    };
    // Progress {1, 4} opens levels 0 to 4 of chapter 1, hence 5, all 10 of the earlier chapter 0,
    // and none of chapter 2. A new player at {0, 0} has just the first level.
    for (const Case& c : {Case{1, 4, 1, 5}, Case{1, 4, 0, 10}, Case{1, 4, 2, 0}, Case{0, 0, 0, 1},
                          Case{4, 9, 4, 10}}) {
        store(SHStoredKeys::kScene, c.scene);
        store(SHStoredKeys::kStage, c.stage);
        KZSelectLevelLayer* dialog = open(c.chapter);
        ASSERT_NE(dialog, nullptr);
        const auto buttons = levels(dialog);
        ASSERT_EQ(buttons.size(), 10u);
        for (int level = 0; level < 10; ++level) {
            EXPECT_EQ(KZSelectLevelLayer::isLevelOpen(c.chapter, level, c.scene, c.stage),
                      level < c.openLevels);
        }
        // The first locked and the last open button, tapped.
        if (c.openLevels > 0) {
            // The guards keep the indexes inside the ten buttons: with 0 open levels this would
            // read index -1, and with 10 the next check would read index 10.
            EXPECT_TRUE(opensWeaponScreen(buttons[c.openLevels - 1])) << c.chapter;
        }
        if (c.openLevels < 10) {
            EXPECT_FALSE(opensWeaponScreen(buttons[c.openLevels])) << c.chapter;
        }
        EXPECT_EQ(top<KZSelectLevelLayer>(), dialog) << "the level select stays underneath";
        dialog->close();
        frames(1);
    }
}

TEST_F(KZSelectLevelLayerTest, TitledByTheStoredChapterWithNoPagerParts) {
    KZSelectLevelLayer* dialog = open(4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getChapter(), 4) << "the argument is not read";
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "CHAPTER 5");
    EXPECT_FALSE(dialog->getLeftArrow()->isVisible());
    EXPECT_FALSE(dialog->getRightArrow()->isVisible());
    EXPECT_FALSE(dialog->getIndicator()->isVisible());
    // The weapon screen opens for the level tapped, of the chapter shown.
    store(SHStoredKeys::kScene, 4);
    // Progress {4, 3} makes index 3 the last open level. The dialog was built before these values
    // were stored, so refreshUI() has to run before the tap.
    store(SHStoredKeys::kStage, 3);
    dialog->refreshUI();
    tapNode(levels(dialog)[3]);
    auto* screen = top<KZWeaponUpgrade>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSceneIndex(), 4u);
    EXPECT_EQ(screen->getStageIndex(), 3u);
}

TEST_F(KZSelectLevelLayerTest, ASwipeOverTheGridDoesNotOpenALevel) {
    KZSelectLevelLayer* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    const engine::Point first = centreOf(levels(dialog)[0]);
    // The finger starts 60 to the right and ends exactly on the first button, so only the movement
    // before the lift tells this from a tap.
    press({first.x + 60.0f, first.y});
    drag({first.x + 30.0f, first.y});
    drag(first);
    lift();
    frames(20);
    EXPECT_EQ(top<KZWeaponUpgrade>(), nullptr);
    tap(centreOf(levels(dialog)[0]));
    EXPECT_NE(top<KZWeaponUpgrade>(), nullptr) << "a plain tap does";
}

TEST_F(KZSelectLevelLayerTest, TheCloseButtonLetsTheQueueGoOn) {
    KZSelectLevelLayer* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getCloseButton());
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(SHUI::SHDialogQueue::shareQueue()->getShownCount(), 0);
}

}  // namespace
}  // namespace screens
