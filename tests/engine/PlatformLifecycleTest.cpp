/*
 * Feeds hand-made SDL events to an SdlLifecycle and checks what comes out of it: calls on the
 * application delegate, a resize callback and a notification. The fixture supplies the delegate
 * and a 4 by 4 off-screen renderer, and each test builds its own lifecycle over them. The reset
 * test also draws frames, because its result shows in the renderer's upload counter.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/PlatformNotifications.h"
#include "engine/platform/sdl/SdlLifecycle.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

// One string takes both kinds of call, so their number and order are compared together: a doubled
// background call would read "BBF" instead of "BF".
class Application : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { trips += "B"; }
    void applicationWillEnterForeground() override { trips += "F"; }
    std::string trips;
};

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event plainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class PlatformLifecycle : public ::testing::Test {
protected:
    PlatformLifecycle() : target_(SdlOffscreenTarget::create(4, 4)) {}
    // Members are built in this order and destroyed in reverse, so the pool exists before the
    // target is created and outlives it.
    AutoreleasePool pool_;
    Application application_;
    std::unique_ptr<SdlOffscreenTarget> target_;
};

TEST_F(PlatformLifecycle, EachTripToTheBackgroundIsToldOnceEachWay) {
    ASSERT_NE(target_, nullptr);
    SdlLifecycle lifecycle(application_, target_->getRenderer());
    // Shown at start-up and restored from maximised: no trip.
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(application_.trips, "");

    // Minimising and hiding are two events but add one B; showing and restoring add one F. The two
    // SDL_APP events then make a second trip, which gives BFBF.
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(lifecycle.isInBackground());
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    lifecycle.handleEvent(plainEvent(SDL_APP_DIDENTERBACKGROUND));
    lifecycle.handleEvent(plainEvent(SDL_APP_WILLENTERFOREGROUND));
    EXPECT_EQ(application_.trips, "BFBF");
    EXPECT_FALSE(lifecycle.isInBackground());
}

TEST_F(PlatformLifecycle, ResizesAreHandedOn) {
    ASSERT_NE(target_, nullptr);
    SdlLifecycle lifecycle(application_, target_->getRenderer());
    int resizes = 0;
    lifecycle.setResizeHandler([&] { ++resizes; });
    EXPECT_TRUE(lifecycle.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
    // The result separates events the lifecycle handles from the rest; the key press must also
    // leave the count at 1.
    EXPECT_FALSE(lifecycle.handleEvent(plainEvent(SDL_KEYDOWN)));
    EXPECT_EQ(resizes, 1);
}

TEST_F(PlatformLifecycle, ALostRenderDeviceUploadsTexturesAgainAndTellsTheEngine) {
    ASSERT_NE(target_, nullptr);
    SdlRenderer& renderer = target_->getRenderer();
    // As triangles the picture needs a device texture; the software renderer's copies are drawn
    // from the picture's own pixels.
    renderer.setPlainCopies(false);
    SdlLifecycle lifecycle(application_, renderer);
    int posted = 0;
    // The lambda writes to a local of this test, so the observer has to go before the test
    // returns, or a later post would write to a dead variable.
    NotificationCenter::getInstance().addObserver(this, kEventComeToForeground, [&](Ref* object) {
        EXPECT_EQ(object, nullptr);
        ++posted;
    });
    RefPtr<Texture2D> texture =
        testing::ScreenshotFixture::textureOf(1, 1, {Color4B(0, 255, 0, 255)});
    const auto quad = testing::ScreenshotFixture::quad(Rect(0, 0, 4, 4));
    auto drawFrame = [&] {
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        renderer.drawQuads(texture, quad.data(), 1, BlendMode::Normal);
        renderer.endFrame();
    };
    drawFrame();
    lifecycle.handleEvent(plainEvent(SDL_RENDER_TARGETS_RESET));
    drawFrame();
    lifecycle.handleEvent(plainEvent(SDL_RENDER_DEVICE_RESET));
    drawFrame();
    // No reset precedes this frame, so it must reuse the texture: one first upload and one after
    // each reset make 3 over four frames.
    drawFrame();
    NotificationCenter::getInstance().removeAllObservers(this);

    EXPECT_EQ(posted, 2);
    EXPECT_EQ(renderer.getStatistics().textureUploads, 3u);
    EXPECT_TRUE(testing::colorNear(target_->readPixel(2, 2), Color4B(0, 255, 0, 255)));
    EXPECT_EQ(application_.trips, "");  // the scene and the run state survive a reset
}

}  // namespace
}  // namespace engine
