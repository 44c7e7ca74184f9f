#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DemoApplication.h"
#include "app/DemoLayer.h"
#include "engine/core/Director.h"
#include "engine/platform/headless/HeadlessApplication.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlServices.h"
#include "tests/engine/EngineFixture.h"
#include "tests/platform/Picture.h"
#include "tests/support/TempDirectory.h"

namespace gravelurk {
namespace {

using testing::Picture;

// The demo's 1136 × 640 frame is 568 × 320 points at two pixels a point.
TEST(DemoScene, ShowsTheZombieTextsMenuTimersAndListInTheWindowsShape) {
    engine::Director::resetForTests();
    DemoApplication demo;
    engine::HeadlessApplication::Options options;
    options.width = 1136;
    options.height = 640;
    options.frames = 90;
    const TempDirectory folder;  // another build tree may run this test at the same time
    options.screenshotPath = folder.path() + "demo_scene.png";
    options.resourceDirs = {GRAVELURK_RESOURCES_DIR};
    ASSERT_EQ(engine::HeadlessApplication(demo).run(options), 0);
    EXPECT_NEAR(engine::Director::getInstance().getWinSize().width, 568.0f, 1e-3f);
    engine::Director::resetForTests();

    Picture shot(options.screenshotPath);
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 1136);
    // The colour layer is the ground: the bottom 70 points, here 140 pixels.
    const engine::Color3B ground(58, 48, 40);
    EXPECT_GT(shot.count(800, 505, 980, 640, ground), 175 * 130);
    EXPECT_EQ(shot.count(800, 440, 980, 490, ground), 0);
    // The zombie stands on it somewhere along its walk and hides part of it.
    EXPECT_GT(140 * 760 - shot.count(0, 500, 760, 640, ground), 3000);
    // White title, green Japanese line below it, white row labels in the list on the right.
    EXPECT_GT(shot.count(200, 20, 936, 80, {255, 255, 255}), 1500);
    EXPECT_GT(shot.count(300, 85, 836, 135, {160, 189, 127}), 400);
    EXPECT_EQ(shot.count(0, 85, 280, 135, {160, 189, 127}), 0);
    EXPECT_GT(shot.count(800, 150, 1110, 440, {255, 255, 255}), 600);
    // The fire burns at the right end of the ground; the streak circles the coin, whose left
    // it passes at one and a half seconds.
    const engine::Color3B flame(255, 220, 80);
    EXPECT_GT(shot.count(1000, 480, 1136, 640, flame, 60), 300);
    EXPECT_EQ(shot.count(0, 500, 900, 640, flame, 60), 0);
    EXPECT_GT(shot.count(60, 40, 112, 190, {200, 180, 80}, 50), 100);
    EXPECT_EQ(shot.count(206, 40, 260, 190, {200, 180, 80}, 50), 0);
}

// The demo as a player meets it: SDL mouse events through SdlInput reach the director's
// dispatcher, where the menu, the list and the layer below them share the clicks.
class DemoSceneInput : public engine::EngineFixture {
protected:
    DemoSceneInput()
        : services_({{GRAVELURK_RESOURCES_DIR}, /*audio=*/false, nullptr}),
          input_(director().getTouchDispatcher(), director().getKeypadDispatcher(),
                 [this](const engine::Point& p) { return director().convertToGL(p); }) {
        director().setFrameSize({960, 640});
        input_.setViewSize({960, 640}, director().getFrameSize());
    }
    ~DemoSceneInput() override { director().getTouchDispatcher().removeAllDelegates(); }

    DemoLayer* launch() {
        EXPECT_TRUE(demo_.applicationDidFinishLaunching());
        frames(1);
        return static_cast<DemoLayer*>(director().getRunningScene()->getChildren().front());
    }
    // A left click at a point of the design area.
    void click(const engine::Point& designPoint) {
        const engine::Point at = director().convertToUI(designPoint);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
            input_.handleEvent(event);
        }
    }
    static engine::Point centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }

    engine::SdlServices services_;
    engine::SdlInput input_;
    DemoApplication demo_;
};

TEST_F(DemoSceneInput, TheMenuKeepsClicksOnEnabledItemsTheListOnRowsTheLayerTheRest) {
    DemoLayer* layer = launch();
    ASSERT_NE(layer, nullptr);
    const float walkHeight = layer->getWalker()->getPosition().y;
    const auto& items = layer->getMenu()->getChildren();
    ASSERT_EQ(items.size(), 2u);

    click(centreOf(items[0]));  // start
    frames(45);
    EXPECT_EQ(layer->getStatus()->getString(), "Start pressed");
    EXPECT_FLOAT_EQ(layer->getWalker()->getPosition().y, walkHeight);

    // The shop is disabled: the menu lets the click through, and the zombie jumps there.
    const engine::Point shop = centreOf(items[1]);
    click(shop);
    frames(45);  // the jump takes 0.6 s
    EXPECT_EQ(layer->getStatus()->getString(), "Start pressed");
    EXPECT_NEAR(layer->getWalker()->getPosition().y, shop.y, 1e-2f);

    engine::TableViewCell* second = layer->getTable()->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    click(centreOf(second));
    EXPECT_EQ(layer->getStatus()->getString(), "Wave 2 touched");

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input_.handleEvent(escape));
    EXPECT_TRUE(director().isEnding());
}

}  // namespace
}  // namespace gravelurk
