// One desktop player of the lives exchange for one step, as the game would play it: its own data
// folder, profile and device, the real dialogs driven the way a finger would, and the game server
// it is told. Each run is a new process, so every step starts as the game does after a restart.
// The lobby binds the player and polls; the out-of-lives dialog asks; the lives dialog sends or
// accepts. It prints what the player saw, one "key: value" a line, and ends with 0 when the step's
// dialog said it succeeded.
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "Classes/UI/KZASLivesDlg.h"
#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "bridge/DDBridge.h"
#include "bridge/DDFacebook.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "server/BKDataShare.h"
#include "server/net/BKNetWrapper.h"
#include "support/cache/SHCacheManager.h"
#include "support/http/SHHttpRequest.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHBadgeNumber.h"

namespace {

void frame() {
    engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool frameUntil(const std::function<bool()>& done, double seconds = 30.0) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frame();
    }
    return true;
}

// The message of the alert on top of the running scene, or "".
std::string topAlert() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    std::string text;
    for (engine::Node* backdrop : scene->getChildren()) {
        if (backdrop->getZOrder() == SHUI::SHDialogQueue::kDialogZOrder &&
            !backdrop->getChildren().empty()) {
            auto* alert = dynamic_cast<KZDialog*>(backdrop->getChildren().front());
            text = alert ? alert->getMessageLabel()->getString() : std::string();
        }
    }
    return text;
}

bool activityShown() {
    return engine::Director::getInstance().getRunningScene()->getChildByTag(
               BRUtility::kActivityTag) != nullptr;
}

// A device of its own for each player: two players on one machine would otherwise share the
// machine's id, and with it one account.
std::string deviceFile(const std::string& dataDir) {
    const std::string path = dataDir + "/machine-id";
    if (!std::filesystem::exists(path)) {
        std::random_device random;
        std::ofstream out(path);
        for (int i = 0; i < 4; ++i) {
            char part[9];
            std::snprintf(part, sizeof part, "%08x", random());
            out << part;
        }
        out << "\n";
    }
    return path;
}

void report(const char* key, const std::string& value) {
    std::cout << key << ": " << value << std::endl;
}

// The lobby, as the game shows it after its loading scene.
KZLobbyScene* showLobby() {
    engine::Scene* scene = KZLobbyScene::scene();
    engine::Director::getInstance().replaceScene(scene);
    frameUntil([] { return false; }, 0.3);
    for (engine::Node* child : scene->getChildren()) {
        if (auto* lobby = dynamic_cast<KZLobbyScene*>(child)) {
            return lobby;
        }
    }
    return nullptr;
}

bool bound() {
    return engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                             false);
}

// The lobby's Facebook button on a player not yet bound: log in, bind the friends.
bool bindInLobby() {
    KZLobbyScene* lobby = showLobby();
    if (!lobby) {
        return false;
    }
    lobby->clickFacebook(nullptr);
    frameUntil([] { return bound() || !topAlert().empty(); });
    if (!topAlert().empty()) {
        report("alert", topAlert());
    }
    return bound();
}

// The lobby's polls as it starts them on entering, until both have answered; the badge then
// says whether the player sees anything waiting.
bool pollInLobby() {
    BKDataShare* share = BKDataShare::shareData();
    share->getLifeRequests().status = -1;
    share->getLifeReceives().status = -1;
    KZLobbyScene* lobby = showLobby();
    if (!lobby) {
        return false;
    }
    const bool answered = frameUntil([share] {
        return share->getLifeRequests().status != -1 && share->getLifeReceives().status != -1 &&
               SHSupports::SHHttpRequest::runningWorkerCount() == 0;
    });
    frameUntil([] { return false; }, 0.2);
    report("asks", std::to_string(share->getLifeRequests().friends.size()));
    report("gifts", std::to_string(share->getLifeReceives().friends.size()));
    report("badge", lobby->getBadge()->isVisible() ? std::to_string(lobby->getBadge()->getNumber())
                                                   : std::string("off"));
    return answered && share->getLifeRequests().status == 1 && share->getLifeReceives().status == 1;
}

// Shows the dialog, presses its button and waits for the alert it answers with.
std::string pressAndWait(SHUI::SHDialogBase* dialog, const std::function<void()>& press) {
    SHUI::SHDialogQueue::shareQueue()->addDialog(dialog);
    frameUntil([] { return false; }, 0.3);
    press();
    frameUntil([] { return !topAlert().empty() && !activityShown(); });
    return topAlert();
}

int play(const std::string& step, int startLives) {
    BKDataShare* share = BKDataShare::shareData();
    if (startLives >= 0) {
        engine::UserDefault* preferences = engine::UserDefault::getInstance();
        preferences->setIntegerForKey(SHStoredKeys::kLives, startLives);
        preferences->flush();
    }
    report("lives before", std::to_string(share->lives()));
    bool ok = false;
    if (step == "bind") {
        ok = bindInLobby();
    } else if (step == "poll") {
        ok = pollInLobby();
    } else if (step == "ask") {
        KZNoMoreLifeDlg* dialog = KZNoMoreLifeDlg::create();
        const std::string alert = pressAndWait(dialog, [dialog] { dialog->OnConnect(nullptr); });
        report("alert", alert);
        ok = alert == "Request has been sent";
    } else if (step == "send" || step == "accept") {
        if (!pollInLobby()) {
            return 1;
        }
        KZASLivesDlg* dialog = KZASLivesDlg::create();
        report("mode", dialog->getList()->isAcceptMode() ? "accept" : "send");
        report("rows", std::to_string(dialog->getList()->getUids().size()));
        const bool accept = step == "accept";
        if (dialog->getList()->isAcceptMode() != accept || dialog->getList()->getUids().size() == 0) {
            report("error", "nothing to " + step);
            return 1;
        }
        const std::string alert = pressAndWait(dialog, [dialog] { dialog->Send(nullptr); });
        report("alert", alert);
        ok = alert == (accept ? "You have got 1 lives" : "Lives have been sent");
    } else {
        report("error", "unknown step " + step);
        return 2;
    }
    report("lives after", std::to_string(share->lives()));
    frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; });
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("One player's step of the friends' lives exchange");
    std::string server, dataDir, profile, step;
    int lives = -1;
    app.add_option("--server", server, "the game server's address")->required();
    app.add_option("--data", dataDir, "the player's data folder")->required();
    app.add_option("--profile", profile, "the player's desktop profile")->required();
    app.add_option("--lives", lives, "the stock of lives to start the step with");
    app.add_option("step", step, "bind, ask, poll, send or accept")->required();
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(dataDir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    files->setWritablePath(dataDir + "/");
    files->setPopupNotify(false);
    SHSupports::SHCacheManager::shareManager()->setCachePath(dataDir + "/");
    DDDesktopBackend::Settings platform;
    platform.profilePath = profile;
    platform.languageOverride = "en";
    platform.devicePaths.machineIdFile = deviceFile(dataDir);
    DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
    BKNetWrapper::setBaseURL(server);

    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({960.0f, 640.0f});
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    director.runWithScene(engine::Scene::create());
    frame();
    const int status = play(step, lives);
    report("user", std::to_string(BKDataShare::shareData()->getLoginData().game.uid));
    return status;
}
