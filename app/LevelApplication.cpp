#include "app/LevelApplication.h"

#include "Classes/AutoplayBot.h"
#include "Classes/GameLayer.h"
#include "app/PlayMenuLayer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace gravelurk {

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

LevelApplication::~LevelApplication() = default;

bool LevelApplication::applicationDidFinishLaunching() {
    // A missing picture is logged, not put to the player in a box of its own.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPopupNotify(false);
    files->setSearchPaths({resourceDir_});
    engine::Director& director = engine::Director::getInstance();
    fitDesignToFrame();
    director.setAnimationInterval(1.0 / 60.0);
    // The menu stays below every level, so leaving a level has somewhere to go.
    director.runWithScene(PlayMenuLayer::scene([this](GameLayer& layer) { levelOpened(layer); }));
    const GameLauncher::Launch launch = PlayMenuLayer::openLevel(chapter_, level_);
    refusal_ = launch.error;
    if (launch.layer) {
        levelOpened(*launch.layer);
    }
    return launch.layer != nullptr;
}

void LevelApplication::applicationDidResize() {
    fitDesignToFrame();
}

void LevelApplication::levelOpened(GameLayer& layer) {
    if (autoplay_) {
        bot_ = std::make_unique<AutoplayBot>(layer);
        bot_->start();
    }
}

}  // namespace gravelurk
