/*
 * Opens real SDL windows and checks their reported sizes, the change to and from full screen,
 * screenshots, and which renderer a window picks. The fixture's tests run on the dummy video
 * driver, with the video subsystem started and stopped around each one. The last test stands
 * outside the fixture because it needs a real display, so it starts and stops the subsystem
 * itself. The driver is picked when the subsystem starts, so the environment variable has to be
 * settled before that.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

// SDL's dummy video driver gives real windows with software frames and no display.
class PlatformWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when video starts, so it precedes the init call. It stays set for the
        // rest of the process, which is why the display test below unsets it.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    // A member, so it lives through the test body and TearDown and is destroyed with the fixture.
    AutoreleasePool pool_;
};

TEST_F(PlatformWindow, ReportsItsFrameAndFollowsAResize) {
    SdlWindowOptions options;
    options.width = 480;
    options.height = 320;
    auto window = SdlWindow::create(options);
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->getFrameSize().width, 480.0f);
    EXPECT_FLOAT_EQ(window->getFrameSize().height, 320.0f);
    EXPECT_FLOAT_EQ(window->getWindowSize().height, 320.0f);
    EXPECT_FLOAT_EQ(window->getPixelRatio(), 1.0f);
    EXPECT_FALSE(window->isFullscreen());

    // The size is changed behind SdlWindow's back, through SDL itself, so the getters have to
    // follow the real window and not the options it was made with.
    SDL_SetWindowSize(window->getSdlWindow(), 640, 360);
    SDL_PumpEvents();
    EXPECT_FLOAT_EQ(window->getFrameSize().width, 640.0f);
    EXPECT_FLOAT_EQ(window->getFrameSize().height, 360.0f);
}

TEST_F(PlatformWindow, FullScreenFillsTheDesktopAndLeavingItGivesTheAskedSize) {
    SDL_DisplayMode desktop;
    // The desktop's size is asked of SDL, so the test assumes no particular size for the driver's
    // display.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    SdlWindowOptions options;
    options.width = 480;
    options.height = 320;
    options.fullscreen = true;
    auto window = SdlWindow::create(options);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_FLOAT_EQ(window->getFrameSize().width, static_cast<float>(desktop.w));
    EXPECT_FLOAT_EQ(window->getFrameSize().height, static_cast<float>(desktop.h));

    // The window has been full screen since its creation, so 480 × 320 has never been its size on
    // screen and must come from the options.
    ASSERT_TRUE(window->setFullscreen(false));
    SDL_PumpEvents();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_FLOAT_EQ(window->getFrameSize().width, 480.0f);
    EXPECT_FLOAT_EQ(window->getFrameSize().height, 320.0f);
    ASSERT_TRUE(window->setFullscreen(true));
    EXPECT_FLOAT_EQ(window->getFrameSize().width, static_cast<float>(desktop.w));
}

TEST_F(PlatformWindow, AScreenshotHoldsTheFrameDrawnSoFar) {
    SdlWindowOptions options;
    options.width = 64;
    options.height = 48;
    auto window = SdlWindow::create(options);
    ASSERT_NE(window, nullptr);
    SdlRenderer& renderer = window->getRenderer();
    // Maps 32 × 24 units onto 64 × 48 pixels, two pixels a unit.
    renderer.setViewport(Size(32, 24), Rect(0, 0, 64, 48));
    renderer.beginFrame(Color4B(0, 0, 255, 255));
    // The units' y runs upwards: a quad from y 12 to 24 is the upper half, so it covers pixel
    // columns 0 to 31 and rows 0 to 23 from the top. No texture is given, so the quad's colour
    // shows plain.
    renderer.drawQuads(
        nullptr,
        testing::ScreenshotFixture::quad(Rect(0, 12, 16, 12), Color4B(255, 0, 0, 255)).data(), 1,
        BlendMode::Normal);
    const std::string path = ::testing::TempDir() + "platform_window.png";
    // Taken before endFrame, while the frame is still being drawn.
    ASSERT_TRUE(window->saveScreenshot(path));
    renderer.endFrame();

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks the surface's format by the file; converting fixes the byte order that at()
    // reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(rgba->w, 64);
    EXPECT_TRUE(testing::colorNear(at(5, 5), Color4B(255, 0, 0, 255)));
    // The last red pixel before the quad's far corner; the blue probes at column 33 and row 25 lie
    // just past its edges at 32 and 24.
    EXPECT_TRUE(testing::colorNear(at(31, 23), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(testing::colorNear(at(33, 5), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(testing::colorNear(at(5, 25), Color4B(0, 0, 255, 255)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    LogCapture log;
    // A path that cannot be written must give false and a log entry naming it.
    EXPECT_FALSE(window->saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png"));
}

// On a real display whose OpenGL rasterises in software (Mesa's llvmpipe, as on a machine without
// a GPU), the window draws with SDL's software renderer unless a render driver is named. Runs on
// a virtual display in its own test; skips elsewhere.
TEST(PlatformWindowOnADisplay, DrawsInSoftwareWhereOpenGlRasterisesInSoftware) {
    unsetenv("SDL_VIDEODRIVER");
    // DISPLAY is looked at first, so without one video is never started and the skip leaves
    // nothing to shut down.
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no display";
    }
    AutoreleasePool pool;
    // What OpenGL names as its rasteriser, asked of a renderer of SDL's own.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    std::string rasteriser;
    // Creating an OpenGL renderer also makes its context current, which glGetString needs.
    if (SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
            using GetString = const GLubyte*(APIENTRY*)(GLenum);
            const auto getString =
                reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
            // The text belongs to OpenGL, so it is copied before the renderer is destroyed.
            rasteriser = text ? reinterpret_cast<const char*>(text) : "";
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(probe);
    }
    // An empty name, left when no probe window or renderer could be made, ends here as well.
    if (rasteriser.find("llvmpipe") == std::string::npos) {
        // The hint holds for the whole process and the skip returns at once, so it is cleared
        // first.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "OpenGL here is not llvmpipe: " << rasteriser;
    }
    // Opens a window with default options, reads its renderer's name and closes it on return.
    // EXPECT_NE is used because the ASSERT macros do not work in a function that returns a value.
    auto rendererName = [] {
        auto window = SdlWindow::create(SdlWindowOptions{});
        SDL_RendererInfo info{};
        EXPECT_NE(window, nullptr);
        if (window) {
            SDL_GetRendererInfo(window->getRenderer().getSdlRenderer(), &info);
        }
        return std::string(info.name ? info.name : "");
    };
    // The hint is still set to opengl here, so the first window must obey it although the
    // rasteriser is llvmpipe; with the hint cleared, the second makes its own choice.
    EXPECT_EQ(rendererName(), "opengl") << "a named driver stands";
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    const std::string chosen = rendererName();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(chosen, "software");
}

}  // namespace
}  // namespace engine
