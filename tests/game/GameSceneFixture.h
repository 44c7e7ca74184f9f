#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GameLauncher.h"
#include "Classes/ZombieInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"

class GameLayer;
namespace engine {
class Node;
}

namespace gametest {

// A game scene run by a fresh director, with its content in a folder of its own: the weapon
// table of the fixtures, the level the test writes as L_0_0.plist, and the built resources
// behind them for the pictures. Preferences live in the folder too.
class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture();
    ~GameSceneFixture() override;

    // Writes the level as chapter 0, level 0.
    void writeLevel(int heroHp, int timeInterval, const std::vector<_ZombieInfo>& groups);
    // Copies a fixture file of tests/fixtures/levels in as L_0_0.plist.
    void useLevelFixture(const std::string& fixture);
    // An off-screen window of 960 × 640 pixels with the design area fitted as the desktop program
    // fits it, over the game's own weapon table, whose pictures the art provides.
    std::unique_ptr<engine::SdlOffscreenTarget> openScreen();
    // The window shape, in design points (the design height is always 320).
    void setWindow(const engine::Size& designSize);
    GameLauncher::Launch play(unsigned seed = 7, int chapter = 0, int level = 0);

    // Director frames of dt seconds.
    void frames(int n, float dt);
    // Level-timer ticks, one frame of 0.1 s each.
    void ticks(int n) { frames(n, 0.1f); }
    // Frames until the level timer reaches the phase and tick.
    void tickTo(int phase, int tick);

    // Children of the layer at the depth.
    int childrenAtDepth(int depth) const;

    // A finger down and up at once at a point of the layer, through the director's dispatcher.
    void tap(engine::Point layerPoint);
    // One finger down at the first point of the layer, moved through the others, and lifted
    // unless told otherwise, through the director's dispatcher.
    void swipe(const std::vector<engine::Point>& layerPoints, bool lift = true);
    // A tap on the middle of the weapon bar's button of the weapon.
    void tapWeaponButton(int weapon);
    // A tap on the middle of a node on the layer (a button), wherever it is nested.
    void tapNode(const engine::Node* node);

    const std::string& folder() const { return folder_; }
    GameLayer* layer_ = nullptr;

private:
    std::string folder_;
    engine::AutoreleasePool pool_;
    // Every missing picture of a run without the art is logged; the lines stay here.
    engine::LogCapture quiet_;
};

}  // namespace gametest
