#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/platform/ApplicationDelegate.h"

class AutoplayBot;
class GameLayer;

namespace gravelurk {

// Starts the game straight in one level, for the developer: the design area fitted to the
// window as the game fits it, then the level's scene over the lobby, where the level's ways out
// lead as in the game. A level that is refused stops the program before its first frame, with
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
    // With autoplay, a bot plays every level opened, the next one after a win included, and
    // presses Start on the weapon screen that leads there.
    void levelOpened(GameLayer& layer);
    void watch();

    int chapter_;
    int level_;
    std::string resourceDir_;
    std::string refusal_;
    bool autoplay_;
    std::unique_ptr<AutoplayBot> bot_;
    // Held so that a later screen or level can never be taken for one already seen.
    engine::RefPtr<engine::Node> startedScreen_;
    engine::RefPtr<engine::Node> playedLevel_;
};

}  // namespace gravelurk
