/*
 * Checks the lobby against the stored progress, lives and coins: which chapters open, which page
 * and arrows show, and how the numbers are written. Most values are stored before the lobby is
 * built. When one changes afterwards, the test gives the matching update call or notification, or
 * lets time run, before it reads the screen again. Game time is moved by hand through clock(),
 * while seconds() and frames() only let the screen catch up.
 */
#include "Classes/UI/KZLobbyScene.h"

#include <gtest/gtest.h>

#include "Classes/DataManage.h"
#include "Classes/UI/KZSelectLevelLayer.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/label/SHLabelTTFFormated.h"
#include "ui/scroll/SHScrollPage.h"

namespace screens {
namespace {

class KZLobbySceneTest : public ScreensTest {
protected:
    // Builds a new lobby on each call, so a value stored just before it is taken up. Returns null
    // if the scene holds no lobby.
    KZLobbyScene* openLobby() {
        engine::Scene* scene = run(KZLobbyScene::scene());
        for (engine::Node* child : scene->getChildren()) {
            if (auto* lobby = dynamic_cast<KZLobbyScene*>(child)) {
                return lobby;
            }
        }
        return nullptr;
    }
    // Taps a chapter and says whether level select came up for it (and closes it again).
    bool opensLevelSelect(KZLobbyScene* lobby, int chapter) {
        // Integer division gives the chapter's page. The duration of zero makes the page jump
        // there at once, so the tap finds the button in its final place.
        lobby->getScrollPage()->gotoPage(chapter / KZLobbyScene::kChaptersPerPage, 0.0f);
        tapNode(lobby->getChapterButtons()[static_cast<std::size_t>(chapter)]);
        auto* select = top<KZSelectLevelLayer>();
        if (!select) {
            return false;
        }
        EXPECT_EQ(stored(SHStoredKeys::kLastScene), chapter);
        // Closed again so that the next chapter's tap reaches the lobby and does not find this
        // layer still on top.
        select->close();
        frames(1);
        return true;
    }
};

TEST_F(KZLobbySceneTest, ChaptersOpenUpToTheFurthestReached) {
    struct Case {
        int reached;
        int page;
        bool left, right;
    };
    // With chapter 0 reached the lobby opens on the first page, with only the way right. With
    // chapter 3 it opens on page 1, the last, with only the way left, and chapters 0 to 3 open
    // while 4 stays shut.
    for (const Case& c : {Case{0, 0, false, true}, Case{3, 1, true, false}}) {
        store(SHStoredKeys::kScene, c.reached);
        KZLobbyScene* lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        ASSERT_EQ(lobby->getChapterButtons().size(), 5u);
        EXPECT_EQ(lobby->getScrollPage()->getCurrentPage(), c.page) << c.reached;
        EXPECT_EQ(lobby->getLeftArrow()->isVisible(), c.left) << c.reached;
        EXPECT_EQ(lobby->getRightArrow()->isVisible(), c.right) << c.reached;
        for (int chapter = 0; chapter < 5; ++chapter) {
            EXPECT_EQ(opensLevelSelect(lobby, chapter), chapter <= c.reached)
                << "reached " << c.reached << ", chapter " << chapter;
        }
    }
}

TEST_F(KZLobbySceneTest, ASwipeEndingOnAChapterDoesNotOpenIt) {
    KZLobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    const engine::Point chapter = centreOf(lobby->getChapterButtons()[0]);
    // The finger comes down 50 to the right and reaches the button's centre in two steps of 25.
    // Lifting there would count as a tap if the movement were ignored.
    press({chapter.x + 50.0f, chapter.y});
    drag({chapter.x + 25.0f, chapter.y});
    drag(chapter);
    lift();
    frames(20);
    EXPECT_EQ(top<KZSelectLevelLayer>(), nullptr);
}

TEST_F(KZLobbySceneTest, LivesAndCoinsAsTheyAreShown) {
    store(SHStoredKeys::kLives, 5);
    store(SHStoredKeys::kCoins, 12345);
    KZLobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getCountdownLabel()->getString(), "Full");
    EXPECT_EQ(lobby->getLivesLabel()->getString(), "x5");
    EXPECT_EQ(lobby->getCoinsLabel()->getDisplayedString(), "12,345");

    // Below the full mark the clock runs: the label counts the time to the next life.
    BKDataShare::shareData()->lifeReduce(2);
    // Runs the lobby's update without moving the game clock, so the full ten minutes still show.
    seconds(1.0f);
    EXPECT_EQ(lobby->getLivesLabel()->getString(), "x3");
    EXPECT_EQ(lobby->getCountdownLabel()->getString(), "10:00");
    clock().seconds += 61;
    seconds(1.0f);
    // 600 - 61 = 539 seconds, which is 8 minutes and 59 seconds.
    EXPECT_EQ(lobby->getCountdownLabel()->getString(), "08:59");

    // Seven characters at most, no decimals: thousands.
    store(SHStoredKeys::kCoins, 12345678);
    // Storing the coins does not change the label by itself; this call makes the lobby read them
    // again. Written out, 12,345,678 takes ten characters, so it becomes 12,345K, cut and not
    // rounded up to 12,346K.
    BKDataShare::shareData()->updateGameData();
    EXPECT_EQ(lobby->getCoinsLabel()->getDisplayedString(), "12,345K");
}

TEST_F(KZLobbySceneTest, ComingBackToReopenTheWeaponScreenOrNot) {
    for (bool reopen : {false, true}) {
        DataManage* navigation = DataManage::shareData();
        navigation->chapterIndex = 1;
        navigation->levelIndex = 6;
        // The flag alone decides whether the weapon screen comes back. The chapter and level are
        // set in both rounds and must reach the screen unchanged when it does.
        navigation->setIsGotoUpgrade(reopen);
        ASSERT_NE(openLobby(), nullptr);
        frames(2);
        auto* screen = top<KZWeaponUpgrade>();
        EXPECT_EQ(screen != nullptr, reopen);
        if (screen) {
            EXPECT_EQ(screen->getSceneIndex(), 1u);
            EXPECT_EQ(screen->getStageIndex(), 6u);
        }
    }
}

TEST_F(KZLobbySceneTest, ANewChapterUnlockedMeanwhileIsOpen) {
    KZLobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(opensLevelSelect(lobby, 1));
    store(SHStoredKeys::kScene, 1);
    // The lobby is already open when the new chapter is stored, so it learns of it through this
    // notification and unlocks the button without being rebuilt.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_SCENE_UNLOCKED");
    frames(1);
    EXPECT_TRUE(opensLevelSelect(lobby, 1));
}

}  // namespace
}  // namespace screens
