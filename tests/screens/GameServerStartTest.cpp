// The game started against a running gravelurk-server on loopback: the loading scene logs the
// new player in, the lobby follows, and a level played from it comes back to it.
#ifdef GRAVELURK_SERVER_PROGRAM

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/GameLayer.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "server/net/BKNetWrapper.h"
#include "tests/gameserver/ServerProcess.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TempDirectory.h"

namespace screens {
namespace {

template <typename T>
T* onStage() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    for (engine::Node* child :
         scene && scene->isRunning() ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

using GameServerStartTest = ScreensTest;

TEST_F(GameServerStartTest, ANewPlayerLogsInReachesTheLobbyAndPlaysALevel) {
    TempDirectory serverFolder;
    ServerProcess server(
        {"--listen", "127.0.0.1:0", "--database", "sqlite://" + serverFolder.path() + "game.db"},
        serverFolder.path() + "server.log");
    const unsigned short port = server.waitForPort(30);
    ASSERT_NE(port, 0) << server.log();
    BKNetWrapper::setBaseURL("http://127.0.0.1:" + std::to_string(port) + "/");

    // The device's id, name and language come from the desktop's platform, as in the program.
    DDBridge::setBackend(std::make_unique<DDDesktopBackend>(DDDesktopBackend::Settings{}));
    window(1280.0f, 720.0f);
    AppDelegate app("");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(waitFor([] { return onStage<KZLobbyScene>() != nullptr; })) << server.log();
    EXPECT_EQ(BKDataShare::shareData()->getLoginData().status, 1) << server.log();
    EXPECT_FALSE(BKDataShare::shareData()->isNeedLogin()) << "the server gave the player an id";

    KZWeaponUpgrade::showInDialog(0, 0);
    frames(30);
    auto* screen = top<KZWeaponUpgrade>();
    ASSERT_NE(screen, nullptr);
    tapNode(screen->getStartItem());
    seconds(2.0f);
    GameLayer* level = onStage<GameLayer>();
    ASSERT_NE(level, nullptr);
    level->GameFail();
    frames(2);
    level->GoToMenu();
    frames(3);
    EXPECT_NE(onStage<KZLobbyScene>(), nullptr);
    DDBridge::setBackend(nullptr);
}

}  // namespace
}  // namespace screens

#endif
