#include "app/LevelApplication.h"

#include "Classes/GameLauncher.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace gravelurk {

bool LevelApplication::applicationDidFinishLaunching() {
    // A missing picture is logged, not put to the player in a box of its own.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPopupNotify(false);
    files->setSearchPaths({resourceDir_});
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    // The design height is always 320; the width follows the window's shape.
    director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
    director.setAnimationInterval(1.0 / 60.0);
    const GameLauncher::Launch launch = GameLauncher::playLevel(chapter_, level_);
    refusal_ = launch.error;
    return launch.layer != nullptr;
}

}  // namespace gravelurk
