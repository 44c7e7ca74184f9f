#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/DataManage.h"
#include "Classes/GameLayer.h"
#include "app/LevelApplication.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "tests/engine/EngineTeardown.h"
#include "tests/support/TempDirectory.h"

namespace gravelurk {
namespace {

// A level opened as --play opens it, in an SDL window of the dummy video driver, while the
// window changes size through SDL itself: a resize to another shape and a switch in and out of
// full screen must leave the level laid out as a start at that size would.
class LevelWindowResize : public ::testing::Test {
protected:
    LevelWindowResize() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Director::resetForTests();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(data_.path());
        files->setPopupNotify(false);
        engine::UserDefault::destroyInstance();
        BKDataShare::destroyInstance();
        DataManage::shareData()->setIsGotoUpgrade(false);
    }
    ~LevelWindowResize() override {
        BKDataShare::destroyInstance();
        engine::dropEngineState();
    }

    static GameLayer* levelOnStage() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* layer = dynamic_cast<GameLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    static SDL_Window* theWindow() {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; !window && id < 100; ++id) {
            window = SDL_GetWindowFromID(id);
        }
        return window;
    }

    static void pressF11() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        event.key.windowID = SDL_GetWindowID(theWindow());
        SDL_PushEvent(&event);
    }

    // What a player sees of the level, checked against the window the director now has.
    static void expectLaidOutForTheWindow(const std::string& when) {
        SCOPED_TRACE(when);
        engine::Director& director = engine::Director::getInstance();
        const engine::Size frame = director.getFrameSize();
        const engine::Size window = director.getWinSize();
        // The design area is 320 high and as wide as the frame's shape.
        EXPECT_NEAR(window.height, 320.0f, 1e-3f);
        EXPECT_NEAR(window.width, 320.0f * frame.width / frame.height, 1e-2f);

        GameLayer* layer = levelOnStage();
        ASSERT_NE(layer, nullptr);
        // The 480 × 320 field fills the window one way and is centred the other.
        const engine::Point low = layer->convertToWorldSpace(engine::Point(0.0f, 0.0f));
        const engine::Point high = layer->convertToWorldSpace(engine::Point(480.0f, 320.0f));
        EXPECT_GE(low.x, -1e-2f);
        EXPECT_GE(low.y, -1e-2f);
        EXPECT_LE(high.x, window.width + 1e-2f);
        EXPECT_LE(high.y, window.height + 1e-2f);
        EXPECT_NEAR(low.x, window.width - high.x, 1e-2f);
        EXPECT_NEAR(low.y, window.height - high.y, 1e-2f);
        EXPECT_TRUE(std::abs(low.x) < 1e-2f || std::abs(low.y) < 1e-2f) << "fitted one way";

        // The HUD's far corner, the pause button, is inside the window.
        const engine::MenuItemSprite* pause = layer->getPauseButton();
        ASSERT_NE(pause, nullptr);
        const engine::Point button = pause->convertToWorldSpace(engine::Point(
            0.5f * pause->getContentSize().width, 0.5f * pause->getContentSize().height));
        EXPECT_LT(button.x, window.width);
        EXPECT_LT(button.y, window.height);

        // The strips either side are there exactly when the window is wider than the field.
        int strips = 0;
        for (const engine::Node* child : layer->getParent()->getChildren()) {
            strips += child->getTag() == GameLayer::kTagSideBar ? 1 : 0;
        }
        EXPECT_EQ(strips, low.x > 1e-2f ? 2 : 0);

        // Whatever dims the whole window still covers all of it.
        for (const engine::Node* child : layer->getChildren()) {
            if (child->getTag() != GameLayer::kTagCoversWindow) {
                continue;
            }
            const engine::Point from = child->convertToWorldSpace(engine::Point());
            const engine::Point to = child->convertToWorldSpace(
                engine::Point(child->getContentSize().width, child->getContentSize().height));
            EXPECT_NEAR(from.x, 0.0f, 1e-2f);
            EXPECT_NEAR(from.y, 0.0f, 1e-2f);
            EXPECT_NEAR(to.x, window.width, 1e-2f);
            EXPECT_NEAR(to.y, window.height, 1e-2f);
        }
    }

    TempDirectory data_;
    engine::LogCapture quiet_;
};

TEST_F(LevelWindowResize, AResizeAndFullScreenLayTheLevelOutAsAStartAtThatSizeWould) {
    LevelApplication application(0, 0, GRAVELURK_RESOURCES_DIR);
    engine::SdlApplication::Options options;
    options.window.width = 960;
    options.window.height = 640;
    options.frames = 40;
    options.resourceDirs = {GRAVELURK_RESOURCES_DIR};

    // Each step runs in the frame named, the window's own events arriving in the next frames.
    std::map<int, std::function<void()>> steps = {
        {4, [] { SDL_SetWindowSize(theWindow(), 1136, 640); }},
        {8, [] { expectLaidOutForTheWindow("wider"); }},
        {9, [] { SDL_SetWindowSize(theWindow(), 1000, 800); }},
        {13, [] { expectLaidOutForTheWindow("narrower"); }},
        {14, [] { SDL_SetWindowSize(theWindow(), 960, 640); }},
        {18, [] { pressF11(); }},
        {24, [] { expectLaidOutForTheWindow("full screen"); }},
        {25, [] { pressF11(); }},
        {31, [] { expectLaidOutForTheWindow("back from full screen"); }},
    };
    std::vector<engine::Size> frames;
    int frame = 0;
    const int probe = 0;
    engine::Director::getInstance().getScheduler().schedule(
        [&](float) {
            ++frame;
            frames.push_back(engine::Director::getInstance().getFrameSize());
            if (auto step = steps.find(frame); step != steps.end()) {
                step->second();
            }
        },
        &probe, "probe", 0.0f);
    EXPECT_EQ(engine::SdlApplication(application).run(options), 0);
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(&probe);
    ASSERT_GE(frame, 31);
    // The steps did what they say: the frame took each of these sizes.
    auto seen = [&](float width, float height) {
        for (const engine::Size& size : frames) {
            if (size.width == width && size.height == height) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(seen(1136.0f, 640.0f));
    EXPECT_TRUE(seen(1000.0f, 800.0f));
    // The dummy video driver's desktop.
    EXPECT_TRUE(seen(1024.0f, 768.0f));
}

}  // namespace
}  // namespace gravelurk
