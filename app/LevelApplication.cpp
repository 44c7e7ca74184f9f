#include "app/LevelApplication.h"

#include "Classes/AutoplayBot.h"
#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "server/BKDataShare.h"
#include "ui/dialog/SHDialogQueue.h"

namespace gravelurk {
namespace {

const char* const kWatchKey = "LevelApplication::watch";

// The node of type T among the running scene's children, or inside the dialogs on it.
template <typename T>
T* onStage() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || !scene->isRunning()) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
        if (child->getZOrder() == SHUI::SHDialogQueue::kDialogZOrder) {
            for (engine::Node* dialog : child->getChildren()) {
                for (engine::Node* inside : dialog->getChildren()) {
                    if (auto* found = dynamic_cast<T*>(inside)) {
                        return found;
                    }
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// The design height is always 320; the width follows the window's shape.
void fitDesignToFrame() {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
}

}  // namespace

LevelApplication::LevelApplication(int chapter, int level, std::string resourceDir, bool autoplay)
    : chapter_(chapter), level_(level), resourceDir_(std::move(resourceDir)), autoplay_(autoplay) {}

LevelApplication::~LevelApplication() {
    engine::Director::getInstance().getScheduler().unschedule(this, kWatchKey);
}

bool LevelApplication::applicationDidFinishLaunching() {
    // A missing picture is logged, not put to the player in a box of its own.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPopupNotify(false);
    files->setSearchPaths({resourceDir_});
    engine::Director& director = engine::Director::getInstance();
    fitDesignToFrame();
    director.setAnimationInterval(1.0 / 60.0);
    // The lobby stays below every level, as in the game, so leaving a level leads there.
    engine::Scene* lobby = KZLobbyScene::scene();
    if (!lobby) {
        refusal_ = "the lobby's pictures are missing from " + resourceDir_;
        return false;
    }
    director.runWithScene(lobby);
    const GameLauncher::Launch launch = GameLauncher::playLevel(chapter_, level_);
    refusal_ = launch.error;
    if (!launch.layer) {
        return false;
    }
    // As the weapon screen's Start would.
    BKDataShare::shareData()->lifeReduce(1);
    if (autoplay_) {
        levelOpened(*launch.layer);
        director.getScheduler().schedule([this](float) { watch(); }, this, kWatchKey, 0.0f);
    }
    return true;
}

void LevelApplication::watch() {
    // The weapon screen a next level or a restart reopens: the bot presses Start for the player.
    if (KZWeaponUpgrade* screen = onStage<KZWeaponUpgrade>()) {
        if (screen != startedScreen_.get()) {
            startedScreen_ = screen;
            screen->clickStart(nullptr);
        }
    }
    GameLayer* level = onStage<GameLayer>();
    if (level && level != playedLevel_.get()) {
        levelOpened(*level);
    }
}

void LevelApplication::applicationDidResize() {
    fitDesignToFrame();
}

void LevelApplication::levelOpened(GameLayer& layer) {
    playedLevel_ = &layer;
    bot_ = std::make_unique<AutoplayBot>(layer);
    bot_->start();
}

}  // namespace gravelurk
