#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/ApplicationDelegate.h"

class AutoplayBot;
class GameLayer;

namespace gravelurk {

// Starts the game straight in one level, for the developer: the design area fitted to the
// window as the game fits it, then the level's scene over a small menu that the level's way
// out leads back to. A level that is refused stops the program before its first frame, with
// the reason kept for the exit message.
class LevelApplication : public engine::ApplicationDelegate {
public:
    // chapter and level are 0-based; the game's files are looked for in resourceDir only. With
    // autoplay a bot plays the level by touch.
    LevelApplication(int chapter, int level, std::string resourceDir, bool autoplay = false);
    ~LevelApplication() override;

    bool applicationDidFinishLaunching() override;
    // The design area follows the window's new shape as it would at a start at that size.
    void applicationDidResize() override;

    // Empty unless the level was refused.
    const std::string& refusal() const { return refusal_; }

private:
    // With autoplay, a bot plays every level opened, the next one after a win included.
    void levelOpened(GameLayer& layer);

    int chapter_;
    int level_;
    std::string resourceDir_;
    std::string refusal_;
    bool autoplay_;
    std::unique_ptr<AutoplayBot> bot_;
};

}  // namespace gravelurk
