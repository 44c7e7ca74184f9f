/*
 * Exercises the shop dialog with its two rows: the offer wall for free coins and the trade of
 * coins for lives. The platform backend is replaced by one whose launcher records commands, so
 * opening an address can be checked without starting a program. Trades are checked in the alert's
 * text, the stored coins, the lives and the refresh notification. The offer wall settings come
 * from a login answered by a local HTTP server, which has to complete before the shop is opened.
 */
#include "Classes/UI/KZShopDlg.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UI/KZShopCell.h"
#include "Classes/UI/KZShopTableLayer.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "bridge/desktop/DDProgramLauncher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "server/BKDataShare.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/server/LoopbackHttpServer.h"
#include "ui/dialog/KZDialog.h"
#include "ui/widget/BRUtility.h"

namespace screens {
namespace {

// Stands in for the program launcher: it reports success and keeps the arguments. The backend owns
// this object, so the record is a reference to the fixture's list, where a test can read it.
class Launches : public DDProgramLauncher {
public:
    explicit Launches(std::vector<std::vector<std::string>>& launched) : launched_(launched) {}
    bool launch(const std::vector<std::string>& arguments) override {
        launched_.push_back(arguments);
        return true;
    }
    bool isAvailable(const std::string& /*program*/) const override { return true; }

private:
    std::vector<std::vector<std::string>>& launched_;
};

class KZShopDlgTest : public ScreensTest {
protected:
    // The base constructor has already prepared the engine by now. Both the launcher and the
    // observer refer to members of this fixture, so TearDown() must undo them before it is
    // destroyed.
    void SetUp() override {
        DDDesktopBackend::Settings platform;
        platform.launcher = std::make_unique<Launches>(launched_);
        DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
        engine::NotificationCenter::getInstance().addObserver(
            this, BKDataShare::kRefreshNotification, [this](engine::Ref*) { ++refreshes_; });
    }
    void TearDown() override {
        // The observer was registered under this pointer, and the same pointer removes it.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        DDBridge::setBackend(nullptr);
    }
    KZShopDlg* open() {
        run(engine::Scene::create());
        // The shop is opened by the helper that pops it up, not by inserting a dialog into the
        // queue by hand.
        BRUtility::popShop();
        frames(30);
        return top<KZShopDlg>();
    }
    KZShopCell* row(KZShopDlg* shop, unsigned index) {
        // The result is null when the table has no cell for the index or the cell is of another
        // type, so callers that check the rows assert on it first.
        return dynamic_cast<KZShopCell*>(shop->getTableLayer()->getTableView()->cellAtIndex(index));
    }
    // The alert that answered, and its message.
    std::string answer() {
        auto* alert = top<KZDialog>();
        return alert ? alert->getMessageLabel()->getString() : "no alert";
    }

    std::vector<std::vector<std::string>> launched_;
    int refreshes_ = 0;
};

TEST_F(KZShopDlgTest, TheTwoRowsShowTheOfferWallAndTheLivesTrade) {
    KZShopDlg* shop = open();
    ASSERT_NE(shop, nullptr);
    KZShopCell* coins = row(shop, KZShopTableLayer::kFreeCoinsRow);
    KZShopCell* lives = row(shop, KZShopTableLayer::kLivesRow);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(lives, nullptr) << "both rows fit the list at once";
    EXPECT_NE(coins, lives);
    EXPECT_TRUE(coins->getFreeCoinsCaption()->isVisible());
    EXPECT_TRUE(coins->getCoinsIcon()->isVisible());
    EXPECT_FALSE(coins->getLifeGroup()->isVisible());
    EXPECT_TRUE(lives->getLifeGroup()->isVisible());
    EXPECT_FALSE(lives->getCoinsIcon()->isVisible());
    EXPECT_FALSE(lives->getFreeCoinsCaption()->isVisible());
    // A set makes the comparison independent of the order in which the labels were added to the
    // group.
    std::set<std::string> texts;
    for (engine::Node* child : lives->getLifeGroup()->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
            texts.insert(label->getString());
        }
    }
    EXPECT_EQ(texts, (std::set<std::string>{"x15", "5,000"}));
}

TEST_F(KZShopDlgTest, LivesForExactlyFiveThousandCoinsAndNotOneLess) {
    // A trade costs 5,000 coins and adds 15 lives: 20000 coins and 5 lives become 15000 and 20. At
    // 4999 nothing changes.
    struct Case {
        int coins;  // -1: nothing stored, a new player's 500
        int coinsAfter;
        unsigned livesAfter;
        const char* message;
    };
    // The new player first, while nothing is stored yet.
    for (const Case& c : {Case{-1, -1, 5, "You do not have enough coins"},
                          Case{5000, 0, 20, "Your lives have been increased"},
                          Case{4999, 4999, 5, "You do not have enough coins"},
                          Case{20000, 15000, 20, "Your lives have been increased"}}) {
        // With -1 the key stays absent, which works only while this case runs first, since the
        // later ones store coins in the same preferences.
        if (c.coins >= 0) {
            store(SHStoredKeys::kCoins, c.coins);
        }
        store(SHStoredKeys::kLives, 5);
        // The count is reset before the shop opens, so for a refused trade neither opening the
        // shop nor tapping the button may post a refresh.
        refreshes_ = 0;
        KZShopDlg* shop = open();
        ASSERT_NE(shop, nullptr);
        tapNode(row(shop, KZShopTableLayer::kLivesRow)->getBuyButton());
        EXPECT_EQ(answer(), c.message) << c.coins;
        // From here the values come from the file, so a trade that was not flushed would fail. For
        // the new player the fallback of -1 comes back, showing that a refusal writes no coins.
        rereadPreferences();
        EXPECT_EQ(stored(SHStoredKeys::kCoins, -1), c.coinsAfter) << c.coins;
        EXPECT_EQ(BKDataShare::shareData()->lives(), c.livesAfter) << "above the full mark too";
        EXPECT_EQ(refreshes_ > 0, c.livesAfter > 5) << "the lobby's labels follow a trade only";
        // The alert's OK leaves the shop open underneath.
        top<KZDialog>()->clickOK(nullptr);
        frames(1);
        EXPECT_EQ(top<KZShopDlg>(), shop);
        // The shop is closed as well, so the next case starts without a dialog left from this one.
        shop->ONclose(nullptr);
        frames(1);
        EXPECT_EQ(topDialog(), nullptr);
    }
}

TEST_F(KZShopDlgTest, TheOfferWallQuestionAtProbabilityOneOpensTheAddress) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        Json::Value root;
        root["RESULT"]["STATUS"] = 1;
        root["USER_GAMEINFO"]["UID"] = 9;
        root["SYS_TAPJOY_CONF_INFO"]["URL"] = "https://offers.example/earn";
        root["SYS_TAPJOY_CONF_INFO"]["ON_FLAG"] = true;
        // A rate of 100 is the certain case: the question has to come up on each tap.
        root["SYS_TAPJOY_CONF_INFO"]["RATE"] = 100;
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    });
    // The address must be set before login(), because the fixture has pointed the client at a port
    // where nobody listens.
    BKNetWrapper::setBaseURL(server.baseURL());
    BKDataShare::shareData()->login();
    // The login answer arrives while frames run, so the test waits for the switch to turn on
    // before it opens the shop.
    ASSERT_TRUE(waitFor([] { return BKDataShare::shareData()->getLoginData().tapjoy.switchOn; }));
    KZShopDlg* shop = open();
    ASSERT_NE(shop, nullptr);
    // One tap could succeed by luck if the question were shown only some of the time; three in a
    // row make that less likely to go unnoticed.
    for (int tap = 0; tap < 3; ++tap) {
        launched_.clear();
        tapNode(row(shop, KZShopTableLayer::kFreeCoinsRow)->getBuyButton());
        auto* question = top<KZDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question, shop->getOfferWallPrompt());
        question->clickOK(nullptr);
        frames(1);
        ASSERT_EQ(launched_.size(), 1u);
        // Only the last argument is compared, so the test does not depend on which program is used
        // to open the address.
        EXPECT_EQ(launched_[0].back(), "https://offers.example/earn");
    }
}

}  // namespace
}  // namespace screens
