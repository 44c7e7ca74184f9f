// The lobby binds the player to Facebook through the desktop's stand-in for the social services
// and the game server on loopback, and then shows the friends' lives waiting.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <string>

#include "Classes/UI/KZLobbyScene.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/server/LoopbackHttpServer.h"
#include "ui/dialog/KZDialog.h"
#include "ui/widget/SHBadgeNumber.h"

namespace screens {
namespace {

// The backend plays Facebook and the loopback server plays the game server, so a tap on the
// lobby's button can run the whole binding. Its outcome is read from the stored settings, the
// lobby's own request and the targets the server recorded.
class KZLobbyFacebookTest : public ScreensTest {
protected:
    void SetUp() override {
        const std::string profile = folder() + "profile.json";
        // The picture's address answers nothing: the avatar keeps its placeholder.
        std::ofstream(profile) << R"({"facebook": {"uid": "100001", "name": "Ada", "picture": ")"
                               << unreachableServer() << R"(ada.png", "accessToken": "tok",
            "friends": [{"uid": "100002"}, {"uid": "9"}]}})";
        DDDesktopBackend::Settings platform;
        platform.profilePath = profile;
        auto backend = std::make_unique<DDDesktopBackend>(std::move(platform));
        // Checked before the backend is moved into the bridge, as the pointer is empty afterwards.
        // A profile that failed to parse would otherwise show up only as a puzzling failure of the
        // binding.
        ASSERT_EQ(backend->profileError(), "");
        DDBridge::setBackend(std::move(backend));
        BKNetWrapper::setBaseURL(server_.baseURL());
    }
    // Takes the profile's player away again, so that a later test does not find a Facebook account
    // it did not set up.
    void TearDown() override { DDBridge::setBackend(nullptr); }
    // Logged in first, as the loading scene leaves the player: requests wait for a login.
    KZLobbyScene* openLobby() {
        BKDataShare::shareData()->login();
        // Gives up with null if the login does not come through in time. Null also stands for a
        // scene without a lobby, so callers assert on the result.
        if (!waitFor([] { return !BKDataShare::shareData()->isNeedLogin(); })) {
            return nullptr;
        }
        engine::Scene* scene = run(KZLobbyScene::scene());
        // scene() returns a plain scene that holds the lobby as a child, so the lobby has to be
        // looked for among the children.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* lobby = dynamic_cast<KZLobbyScene*>(child)) {
                return lobby;
            }
        }
        return nullptr;
    }

    // Logs in and binds every player; the friends' polls find nobody.
    LoopbackHttpServer server_{[](const LoopbackHttpServer::Request& /*request*/) {
        // There is no FRIENDS entry in the answer, so a poll has nobody to list. The lists stay
        // empty until the test fills one.
        Json::Value root;
        root["RESULT"]["STATUS"] = 1;
        root["SESSION_ID"] = "s-5";
        root["USER_GAMEINFO"]["UID"] = 5;
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

TEST_F(KZLobbyFacebookTest, TheFriendsButtonBindsThePlayerOnce) {
    KZLobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    tapNode(lobby->getFacebookButton());
    // The flag is saved at the end of a successful binding, which makes it the signal that the
    // request, the answer and the nickname can now be checked.
    ASSERT_TRUE(waitFor([] {
        return engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                                 false);
    }));
    EXPECT_EQ(lobby->getBindRequest().facebookuid, "100001");
    // The ids are sent as numbers without quotes, in the order of the profile.
    EXPECT_EQ(lobby->getBindRequest().fbuids, "[100002,9]");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(SHStoredKeys::kFacebookNick),
              "Ada");
    bool bound = false;
    for (const auto& request : server_.requests()) {
        bound = bound || request.target.find("bind/facebook") != std::string::npos;
    }
    EXPECT_TRUE(bound);
    // Once bound, the button no longer offers to bind. It shows messages, and with none waiting it
    // is disabled.
    EXPECT_FALSE(lobby->getFacebookButton()->isEnabled()) << "a message button with no messages";

    // The polls run once bound; answers that list nobody leave the button waiting.
    const auto polled = [this] {
        // Counts requests whose path contains "life", such as the polls for asks. The login and
        // the binding do not have it in theirs.
        int polls = 0;
        for (const auto& request : server_.requests()) {
            polls += request.target.find("life") != std::string::npos ? 1 : 0;
        }
        return polls;
    };
    ASSERT_TRUE(waitFor([&] { return polled() >= 2; }));
    frames(5);
    // Repeats the notification with both lists still empty: the lobby must look at the lists and
    // not light up merely because it was told to.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LIFEAS");
    EXPECT_FALSE(lobby->getMessagesShown());
    // A poll that lists someone lights the button and counts them.
    BKDataShare::shareData()->getLifeReceives().friends.resize(3);
    // The three entries are blank, which is enough because the badge shows only how many there
    // are.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LIFEAS");
    EXPECT_TRUE(lobby->getMessagesShown());
    EXPECT_TRUE(lobby->getFacebookButton()->isEnabled());
    EXPECT_EQ(lobby->getBadge()->getNumber(), 3);
    EXPECT_TRUE(lobby->getBadge()->isVisible());
    // Where the blinking stands at this moment is not known, so the state is noted and only
    // required to have changed half a second later.
    const bool lit = lobby->getFacebookLight()->isVisible();
    seconds(0.5f);
    EXPECT_NE(lobby->getFacebookLight()->isVisible(), lit) << "the light blinks";
    // The three entries are still in the list, yet the end notification alone puts out the
    // button's message state, the badge and the light.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LIFEEND");
    EXPECT_FALSE(lobby->getMessagesShown());
    EXPECT_FALSE(lobby->getBadge()->isVisible());
    EXPECT_FALSE(lobby->getFacebookLight()->isVisible());
}

TEST_F(KZLobbyFacebookTest, AFailedBindingOffersARetry) {
    // Replaces the backend of SetUp() with one that has no profile and so no Facebook player. The
    // game login still works, which leaves the authorization as the only step that can fail.
    DDBridge::setBackend(std::make_unique<DDDesktopBackend>(DDDesktopBackend::Settings{}));
    KZLobbyScene* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    tapNode(lobby->getFacebookButton());
    ASSERT_TRUE(waitFor([this] { return top<KZDialog>() != nullptr; }));
    EXPECT_EQ(top<KZDialog>()->getMessageLabel()->getString(),
              "Error occurs while facebook's authorization, please retry.");
    // The flag must stay unset after a failure, or the lobby would take the player for bound and
    // show messages in place of the binding.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(
        SHStoredKeys::kAcquireFbFriendList, false));
}

}  // namespace
}  // namespace screens
