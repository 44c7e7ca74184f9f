/*
 * Runs whole small games through the headless and the SDL application and checks what comes out:
 * exit codes, frame counts, time steps and the saved picture. Game is the delegate the application
 * launches; it sets the design size and puts a Quarter node on the stage, whose update calls back
 * into the test and whose draw paints a red quarter. The test bodies therefore act from inside the
 * running loop, through that callback, and look at the results once run() has returned.
 * Quarter::draws is shared by the whole program, so a test that checks it first sets it to 0.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessApplication.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

// Fills the lower-left quarter of the design area, runs a callback every frame and counts the
// frames it was drawn in.
class Quarter : public Node {
public:
    // Static, because the scene and its nodes are built inside the run, where the test has no
    // pointer to them.
    static int draws;

    // The node is autoreleased on return, so the caller has to give it a parent; the delegate adds
    // it to the scene at once. Without scheduleUpdate() the callback would not be called.
    static Quarter* create(std::function<void(float)> perFrame) {
        auto* node = new Quarter();
        node->perFrame_ = std::move(perFrame);
        node->init();
        node->autorelease();
        node->scheduleUpdate();
        return node;
    }
    void update(float dt) override {
        if (perFrame_) {
            perFrame_(dt);
        }
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        ++draws;
        // Read at each draw, so the quad is half of whatever design area is set at that moment.
        const Size win = Director::getInstance().getWinSize();
        renderer.drawQuads(
            nullptr,
            testing::ScreenshotFixture::quad(Rect(0, 0, win.width / 2, win.height / 2), kRed)
                .data(),
            1, BlendMode::Normal);
    }

private:
    std::function<void(float)> perFrame_;
};

int Quarter::draws = 0;

// Lays the game out as the start-up does: 320 points high, as wide as the frame.
class Game : public ApplicationDelegate {
public:
    explicit Game(std::function<void(float)> perFrame = {}, bool launches = true)
        : perFrame_(std::move(perFrame)), launches_(launches) {}
    // The width follows the frame's shape: a 400 × 300 frame gives 320 × 400 / 300 = 426.67
    // points. Design area and frame then have the same proportions, so NoBorder has nothing to
    // crop, and half the design area is exactly half the frame. The frame size must be known to
    // the director before this runs.
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        const Size frame = director.getFrameSize();
        director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                         ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        scene->addChild(Quarter::create(perFrame_), 0, 0);
        director.runWithScene(scene);
        // The scene is handed over even when the launch is refused, so a run without updates is
        // due to this result and not to an empty stage.
        return launches_;
    }

private:
    std::function<void(float)> perFrame_;
    bool launches_;
};

// Rows are pitch bytes apart, which may be more than four times the width. The surface must hold
// four bytes a pixel in the order red, green, blue, alpha, and x and y must lie inside it, as
// nothing is checked here.
Color4B pixelOf(SDL_Surface* rgba, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The frame is 400 × 300, so the red quarter is the lower-left 200 × 150 pixels.
void expectQuarterIn(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // own checks.
    ASSERT_NE(loaded, nullptr) << path;
    // The loaded picture may have another pixel format; RGBA32 means red, green, blue, alpha in
    // memory on either byte order, which is what pixelOf() reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 400);
    EXPECT_EQ(rgba->h, 300);
    // Surface rows count from the top, so the lower half is rows 150 to 299. The four points lie
    // on both sides of the quarter's edges, x = 198 and 202 around 200 and y = 151 and 147 around
    // 150, which leaves a few pixels of slack for rounding at the edge.
    EXPECT_TRUE(testing::colorNear(pixelOf(rgba, 1, 298), kRed));
    EXPECT_TRUE(testing::colorNear(pixelOf(rgba, 198, 151), kRed));
    EXPECT_TRUE(testing::colorNear(pixelOf(rgba, 202, 298), kBlack));
    EXPECT_TRUE(testing::colorNear(pixelOf(rgba, 1, 147), kBlack));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

class PlatformApplication : public EngineFixture {};

TEST_F(PlatformApplication, HeadlessRunsExactStepsAndDrawsOnlyTheLastFrameForItsPicture) {
    Quarter::draws = 0;
    std::vector<float> steps;
    Game game([&](float dt) { steps.push_back(dt); });
    HeadlessApplication::Options options;
    options.width = 400;
    options.height = 300;
    options.frames = 3;
    options.screenshotPath = ::testing::TempDir() + "platform_headless.png";
    EXPECT_EQ(HeadlessApplication(game).run(options), 0);
    EXPECT_EQ(director().getTotalFrames(), 3u);
    // The scene comes on the stage at the end of the first frame.
    EXPECT_EQ(steps, std::vector<float>(2, static_cast<float>(1.0 / 60.0)));
    expectQuarterIn(options.screenshotPath);
    // Three frames were run but a single one was drawn, the one that went into the picture; the
    // updates ran without drawing.
    EXPECT_EQ(Quarter::draws, 1);
    // The run leaves no renderer behind in the director, so nothing there points at a drawing
    // target that is gone.
    EXPECT_EQ(director().getRenderer(), nullptr);
}

TEST_F(PlatformApplication, HeadlessWithoutAPictureDrawsNothing) {
    Quarter::draws = 0;
    int frames = 0;
    Game game([&](float) { ++frames; });
    HeadlessApplication::Options options;
    options.frames = 5;
    EXPECT_EQ(HeadlessApplication(game).run(options), 0);
    // One less than the five frames, since the scene is not yet on the stage during the first.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(Quarter::draws, 0);
}

TEST_F(PlatformApplication, AGameThatDoesNotLaunchRunsNoFrame) {
    int frames = 0;
    Game game([&](float) { ++frames; }, /*launches=*/false);
    // The delegate's false becomes exit code 1, where a finished run gives 0.
    EXPECT_EQ(HeadlessApplication(game).run({}), 1);
    EXPECT_EQ(frames, 0);
}

class PlatformSdlApplication : public PlatformApplication {
protected:
    void SetUp() override {
        // The last argument replaces a value already in the environment, so the test does not open
        // a real window on a desktop. SDL reads these variables when it starts its subsystems, so
        // they must be set before the application runs.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options_.window.width = 400;
        options_.window.height = 300;
    }
    SdlApplication::Options options_;
};

TEST_F(PlatformSdlApplication, OpensTheWindowRunsTheFramesAndShootsTheLastBeforePresenting) {
    std::vector<float> steps;
    Game game([&](float dt) { steps.push_back(dt); });
    options_.frames = 4;
    options_.screenshotPath = ::testing::TempDir() + "platform_window_run.png";
    EXPECT_EQ(SdlApplication(game).run(options_), 0);
    EXPECT_EQ(director().getTotalFrames(), 4u);
    // Four frames give three updates, again because the first has no scene. The steps come from a
    // real clock here, so they are checked against limits and not for exact values.
    ASSERT_EQ(steps.size(), 3u);
    for (float dt : steps) {
        EXPECT_GT(dt, 0.0f);
        EXPECT_LE(dt, 0.25f);
    }
    expectQuarterIn(options_.screenshotPath);
}

// The fixture leaves options_.frames at its default, and on the dummy driver nobody could close
// the window. The run is therefore refused with code 1 before a first update.
TEST_F(PlatformSdlApplication, WithoutADisplayItRunsOnlyASetNumberOfFrames) {
    int frames = 0;
    Game game([&](float) { ++frames; });
    LogCapture log;
    EXPECT_EQ(SdlApplication(game).run(options_), 1);
    EXPECT_TRUE(log.contains("no display"));
    EXPECT_EQ(frames, 0);
}

// Tries the ids from 1 to 99 and returns the first window found, or null when there is none. This
// finds the right one as long as the application's window is the only one open.
SDL_Window* theWindow() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; !window && id < 100; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    return window;
}

// The game clicks at the window's top-left corner, the window is resized, and at last closed
// (a quit, or the window's own close event), all through SDL's own queue; the click must reach
// the director's dispatcher, the one layers and menus use, in design points and the director
// must follow the new frame.
TEST_F(PlatformSdlApplication, EventsReachTheDispatchersAndClosingTheWindowEndsTheLoop) {
    for (const Uint32 closeEvent : {SDL_QUIT, SDL_WINDOWEVENT}) {
        SCOPED_TRACE(closeEvent);
        // The second round must not start with the scene, frame count or 640 × 320 frame of the
        // first. The touch delegate is added after this, so the reset cannot drop it.
        Director::resetForTests();
        struct Clicks : TargetedTouchDelegate {
            bool onTouchBegan(Touch* touch) override {
                at.push_back(touch->getLocation());
                return true;
            }
            std::vector<Point> at;
        } clicks;
        director().getTouchDispatcher().addTargetedDelegate(&clicks, 0, true);
        int frame = 0;
        Game game([&](float) {
            ++frame;
            // SDL_Event is a union, so it is cleared before the fields of one kind are set.
            SDL_Event event{};
            if (frame == 2) {
                event.type = SDL_MOUSEBUTTONDOWN;
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = 0;
                event.button.y = 0;
                SDL_PushEvent(&event);
            } else if (frame == 3) {
                // Comes a frame after the click, which is thus made while the window is still 400
                // × 300.
                SDL_SetWindowSize(theWindow(), 640, 320);
            } else if (frame == 5) {
                event.type = closeEvent;
                // These window fields matter for SDL_WINDOWEVENT; SDL_QUIT carries no such data
                // and does not use them.
                event.window.event = SDL_WINDOWEVENT_CLOSE;
                event.window.windowID = SDL_GetWindowID(theWindow());
                SDL_PushEvent(&event);
            }
        });
        options_.frames = 100;  // a bound in case the close never arrives
        EXPECT_EQ(SdlApplication(game).run(options_), 0);
        // clicks is a local of this round, so the dispatcher must let go of its address before the
        // round ends.
        director().getTouchDispatcher().removeAllDelegates();
        // The close pushed in the fifth update ends the loop before a sixth, far below the bound
        // of 100.
        EXPECT_EQ(frame, 5);
        ASSERT_EQ(clicks.at.size(), 1u);
        // The window's y runs down and the design's runs up, so the top-left corner (0, 0) becomes
        // (0, 320).
        EXPECT_TRUE(clicks.at[0].fuzzyEquals(Point(0, 320), 1e-3f));
        EXPECT_FLOAT_EQ(director().getFrameSize().width, 640.0f);
        EXPECT_FLOAT_EQ(director().getFrameSize().height, 320.0f);
    }
}

}  // namespace
}  // namespace engine
