#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/TransitionFade.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class StageScene : public Scene {
public:
    static StageScene* create(std::string name, Events& events) {
        auto* scene = new StageScene(std::move(name), events);
        scene->init();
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
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        events_.push_back(name_ + " leaving");
    }
    void onExit() override {
        events_.push_back(name_ + " exit");
        Scene::onExit();
    }

private:
    StageScene(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
    std::string name_;
    Events& events_;
};

class TransitionFadeTest : public UiFixture {
protected:
    // The scenes report to events until the director lets them go.
    ~TransitionFadeTest() override { Director::resetForTests(); }
    Events events;
};

TEST_F(TransitionFadeTest, NewSceneEntersAtOnceShowsAtHalfTimeAndSettlesAtTheEnd) {
    StageScene* a = StageScene::create("A", events);
    director().replaceScene(a);
    frames(1);
    events.clear();
    StageScene* b = StageScene::create("B", events);

    TransitionFade* fade = TransitionFade::create(1.0f, b, Color3B::red());
    ASSERT_NE(fade, nullptr);
    director().replaceScene(fade);
    frames(1);
    EXPECT_EQ(events, (Events{"A leaving", "B enter"}));
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents());

    // The colour covers everything, and grows towards the middle. Its clock starts with the
    // frame after the one that put it on the stage.
    frames(16);
    ASSERT_FALSE(renderer.draws.empty());
    const RecordingRenderer::Draw& curtain = renderer.draws.back();
    EXPECT_EQ(curtain.texture, nullptr);
    EXPECT_EQ(curtain.vertices[0].color.r, 255);
    EXPECT_NEAR(curtain.vertices[0].color.a, 128, 2);

    frames(15);  // half time
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(events, (Events{"A leaving", "B enter"}));

    frames(30);  // the colour is gone; the scenes swap in the frames after
    EXPECT_EQ(director().getRunningScene(), fade);
    frames(2);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(events, (Events{"A leaving", "B enter", "A exit", "B entered"}));
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
    frames(1);
    // Only the new scene is drawn now: the fade's colour is gone.
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(TransitionFadeTest, NeedsASceneThatIsNotRunning) {
    LogCapture quiet;
    EXPECT_EQ(TransitionFade::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(0.3f, scene.get()), nullptr);
}

}  // namespace
}  // namespace engine
