#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/ApplicationDelegate.h"

class AutoplayBot;

namespace gravelurk {

// Starts the game straight in one level, for the developer: the design area fitted to the
// window as the game fits it, then the level's scene. A level that is refused stops the program
// before its first frame, with the reason kept for the exit message.
class LevelApplication : public engine::ApplicationDelegate {
public:
    // chapter and level are 0-based; the game's files are looked for in resourceDir only. With
    // autoplay a bot plays the level by touch.
    LevelApplication(int chapter, int level, std::string resourceDir, bool autoplay = false);
    ~LevelApplication() override;

    bool applicationDidFinishLaunching() override;

    // Empty unless the level was refused.
    const std::string& refusal() const { return refusal_; }

private:
    int chapter_;
    int level_;
    std::string resourceDir_;
    std::string refusal_;
    bool autoplay_;
    std::unique_ptr<AutoplayBot> bot_;
};

}  // namespace gravelurk
