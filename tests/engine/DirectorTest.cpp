/*
 * Drives the director one frame at a time and checks scene switches, pausing, calls queued for the
 * main thread and the mapping between window and design coordinates. A scene subclass appends a
 * text to a vector owned by the test at its stage calls, so a whole switch is compared as one
 * ordered list. Scene requests and queued calls take effect only when a frame runs, which is why
 * tests make the request, run frames and then look. The geometry tests set a frame size and a
 * design resolution, then read back the resulting area, policy and viewport.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Records the stage calls of a named scene.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(std::string name, Events& events) {
        auto* scene = new RecordingScene(std::move(name), events);
        scene->init();
        // Gives up the creator's reference to the pool, so the scene lives on only while something
        // else holds it; that lets the tests observe when it is destroyed.
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        events_.push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        events_.push_back(name_ + " entered");
    }
    // Leaving is recorded before the base class acts, whereas entering is recorded after it.
    void onExit() override {
        events_.push_back(name_ + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        events_.push_back(name_ + " cleanup");
        Scene::cleanup();
    }
    ~RecordingScene() override { events_.push_back(name_ + " destroyed"); }

private:
    RecordingScene(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
    std::string name_;
    // Written to even from the destructor, so the vector must outlive the scene.
    Events& events_;
};

class DirectorTest : public EngineFixture {
protected:
    // The scenes still on the stage record into events as they go: end them first.
    ~DirectorTest() override { Director::resetForTests(); }
    // Destroyed after the destructor body above but before the base fixture's destructor runs, so
    // a reset left to the base would come too late for scenes that still write here.
    Events events;
    // Returns the events since the last call.
    Events take() { return std::exchange(events, {}); }
};

TEST_F(DirectorTest, PushPopReplaceEnterAndLeaveInOrder) {
    director().runWithScene(RecordingScene::create("lobby", events));
    EXPECT_EQ(director().getRunningScene(), nullptr);  // switches at the next frame
    frames(1);
    EXPECT_EQ(take(), Events({"lobby enter", "lobby entered"}));

    // The covered scene gets an exit but no cleanup, because it stays on the stack and enters
    // again at the pop below.
    director().pushScene(RecordingScene::create("game", events));
    frames(1);
    EXPECT_EQ(take(), Events({"lobby exit", "game enter", "game entered"}));
    EXPECT_EQ(director().getSceneCount(), 2u);

    director().replaceScene(RecordingScene::create("end", events));
    frames(1);
    // Destruction comes last: the outgoing scene is still alive while its successor enters.
    EXPECT_EQ(take(),
              Events({"game exit", "game cleanup", "end enter", "end entered", "game destroyed"}));

    director().popScene();
    frames(1);
    EXPECT_EQ(take(),
              Events({"end exit", "end cleanup", "lobby enter", "lobby entered", "end destroyed"}));
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_TRUE(director().getRunningScene()->isRunning());
}

TEST_F(DirectorTest, PopToRootCleansUpEverySceneAbove) {
    director().runWithScene(RecordingScene::create("a", events));
    frames(1);
    director().pushScene(RecordingScene::create("b", events));
    frames(1);
    director().pushScene(RecordingScene::create("c", events));
    frames(1);
    take();
    director().popToRootScene();
    frames(1);
    // "b" was already covered, so it is cleaned up without a second exit and goes at once; "c" was
    // running, so it exits first and is destroyed only after "a" has entered.
    EXPECT_EQ(take(), Events({"b cleanup", "b destroyed", "c exit", "c cleanup", "a enter",
                              "a entered", "c destroyed"}));
}

TEST_F(DirectorTest, PauseFreezesSchedulerAndActionsButKeepsFrames) {
    auto* scene = Scene::create();
    director().runWithScene(scene);
    frames(1);
    auto* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    frames(3);
    const float x = node->getPositionX();
    director().pause();
    const unsigned before = director().getTotalFrames();
    frames(120);
    EXPECT_EQ(director().getTotalFrames(), before + 120);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), x);
    director().resume();
    frames(3);
    // The first three frames were too few for a tick. With frames of equal length, three more
    // suffice only because the time gathered before the pause still counts.
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(node->getPositionX(), x);
}

TEST_F(DirectorTest, MainThreadCallsRunAtTheStartOfTheNextFrame) {
    std::vector<int> calls;
    director().performInMainThread([&] {
        calls.push_back(1);
        // Queued while the first call is running, so it waits for the following frame; a call that
        // queues itself again therefore cannot keep one frame from ending.
        director().performInMainThread([&] { calls.push_back(2); });
    });
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, std::vector<int>({1}));
    frames(1);
    EXPECT_EQ(calls, std::vector<int>({1, 2}));
}

TEST_F(DirectorTest, MainThreadCallsFromOtherThreadsAllArriveInOrder) {
    std::vector<int> calls;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) {
            // The index is captured by value because the loop has moved on by the time the call
            // runs. The vector needs no lock: the worker only queues, and the calls touch it
            // during frames on the test's thread.
            director().performInMainThread([&calls, i] { calls.push_back(i); });
        }
    });
    while (calls.size() < 1000) {
        frames(1);
        // Bounds the wait, so a lost call ends in a failed size check instead of an endless loop.
        if (director().getTotalFrames() > 100000) {
            break;
        }
    }
    worker.join();
    frames(1);
    // Stops the test here on a wrong count, which keeps the indexing below in range.
    ASSERT_EQ(calls.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(calls[i], i);
    }
}

TEST_F(DirectorTest, DesignWidthFollowingTheWindowShowsAllOfIt) {
    director().setFrameSize({1136.0f, 640.0f});
    // 320 * 1136 / 640 = 568, so both axes scale by 2 and nothing is cropped.
    director().setDesignResolutionSize(320.0f * 1136.0f / 640.0f, 320.0f,
                                       ResolutionPolicy::NoBorder);
    EXPECT_NEAR(director().getVisibleSize().width, 568.0f, 1e-3f);
    EXPECT_EQ(director().getVisibleOrigin(), Point(0.0f, 0.0f));
    // The vertical axis flips: the window's bottom-right pixel becomes design point (568, 0).
    EXPECT_TRUE(director().convertToGL({1136.0f, 640.0f}).fuzzyEquals({568.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(director().convertToUI({284.0f, 160.0f}).fuzzyEquals({568.0f, 320.0f}, 1e-3f));
}

TEST_F(DirectorTest, NoBorderKeepsDesignHeightAndFollowsTheWindowAspect) {
    struct Case {
        Size frame;
        Size visible;
        Point origin;
    };
    // The larger of the two axis ratios is the scale, and the overflow is cropped equally on both
    // sides. For 1136 x 640 it is max(2.3667, 2), so 640 / 2.3667 = 270.42 units of height show,
    // starting at (320 - 270.42) / 2 = 24.79. For 1024 x 768 it is max(2.1333, 2.4), which crops
    // the width instead.
    const Case cases[] = {
        {{960.0f, 640.0f}, {480.0f, 320.0f}, {0.0f, 0.0f}},
        {{1136.0f, 640.0f}, {480.0f, 270.4225f}, {0.0f, 24.7887f}},
        {{1024.0f, 768.0f}, {426.6667f, 320.0f}, {26.6667f, 0.0f}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::NoBorder);
        const Size visible = director().getVisibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 1e-3f) << c.frame.width;
        EXPECT_NEAR(visible.height, c.visible.height, 1e-3f) << c.frame.width;
        EXPECT_TRUE(director().getVisibleOrigin().fuzzyEquals(c.origin, 1e-3f));
        // The window's top-left corner is the visible area's top-left corner.
        EXPECT_TRUE(director()
                        .convertToGL({0.0f, 0.0f})
                        .fuzzyEquals({c.origin.x, c.origin.y + c.visible.height}, 1e-3f));
    }
}

// A window resized under a scene laid out for another shape: the scene is shown whole in the
// area it was made in, with bars, and touches land where it is drawn; a scene that follows the
// window gets the new area, and going back shows the older scene in its own area again.
TEST_F(DirectorTest, ScenesKeepTheirDesignAreaAfterTheWindowChangesUnlessTheyFollowIt) {
    director().setFrameSize({960.0f, 640.0f});
    director().setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::NoBorder);
    Scene* menu = RecordingScene::create("menu", events);
    director().runWithScene(menu);
    // A frame of zero length still performs the pending scene switch.
    director().mainLoop(0.0f);
    EXPECT_EQ(menu->getDesignArea(), Size(480.0f, 320.0f));

    // Square: 640 x 640 pixels, whose own design area would be 320 x 320.
    director().setFrameSize({640.0f, 640.0f});
    director().setDesignResolutionSize(320.0f, 320.0f, ResolutionPolicy::NoBorder);
    // The running scene's area wins over the one just requested.
    EXPECT_EQ(director().getWinSize(), Size(480.0f, 320.0f));
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::ShowAll);
    // Shown whole, the scale is the smaller ratio, 640 / 480 = 1.3333. The height is then 320 *
    // 1.3333 = 426.667 pixels, leaving (640 - 426.667) / 2 = 106.667 for each bar.
    const Rect bars = director().getViewport();
    EXPECT_NEAR(bars.origin.y, 106.667f, 1e-3f);
    EXPECT_NEAR(bars.size.height, 426.667f, 1e-3f);
    EXPECT_EQ(bars.origin.x, 0.0f);
    EXPECT_EQ(bars.size.width, 640.0f);
    EXPECT_TRUE(director().convertToGL({320.0f, 320.0f}).fuzzyEquals({240.0f, 160.0f}, 1e-3f));
    // What the scene makes meanwhile is laid out for its area too.
    EXPECT_EQ(Scene::create()->getDesignArea(), Size(480.0f, 320.0f));

    Scene* level = RecordingScene::create("level", events);
    level->setFollowsWindow(true);
    director().pushScene(level);
    director().mainLoop(0.0f);
    // The 320 x 320 request made while the menu was showing was kept, and applies now that a scene
    // following the window runs.
    EXPECT_EQ(director().getWinSize(), Size(320.0f, 320.0f));
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::NoBorder);
    EXPECT_EQ(director().getViewport(), Rect(0.0f, 0.0f, 640.0f, 640.0f));

    director().popScene();
    director().mainLoop(0.0f);
    EXPECT_EQ(director().getWinSize(), Size(480.0f, 320.0f));
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::ShowAll);

    // Back to the shape it was made for, the scene fills the window again.
    director().setFrameSize({960.0f, 640.0f});
    director().setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::NoBorder);
    // 960 / 480 and 640 / 320 are both 2, so no bars are needed and the requested policy holds
    // again.
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::NoBorder);
    EXPECT_EQ(director().getViewport(), Rect(0.0f, 0.0f, 960.0f, 640.0f));
}

}  // namespace
}  // namespace engine
