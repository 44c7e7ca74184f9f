#pragma once

#include <string>
#include <utility>

#include "engine/platform/ApplicationDelegate.h"

namespace gravelurk {

// Starts the game straight in one level, for the developer: the design area fitted to the
// window as the game fits it, then the level's scene. A level that is refused stops the program
// before its first frame, with the reason kept for the exit message.
class LevelApplication : public engine::ApplicationDelegate {
public:
    // chapter and level are 0-based; the game's files are looked for in resourceDir only.
    LevelApplication(int chapter, int level, std::string resourceDir)
        : chapter_(chapter), level_(level), resourceDir_(std::move(resourceDir)) {}

    bool applicationDidFinishLaunching() override;

    // Empty unless the level was refused.
    const std::string& refusal() const { return refusal_; }

private:
    int chapter_;
    int level_;
    std::string resourceDir_;
    std::string refusal_;
};

}  // namespace gravelurk
