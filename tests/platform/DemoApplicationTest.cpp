#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/DemoApplication.h"
#include "engine/core/Director.h"
#include "engine/platform/headless/HeadlessApplication.h"
#include "tests/engine/EngineFixture.h"

namespace gravelurk {
namespace {

struct Picture {
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(rgba); }
    // How many pixels are near the colour, within a rectangle of the picture.
    int count(int x0, int y0, int x1, int y1, int r, int g, int b) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto* p =
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                n += std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
            }
        }
        return n;
    }
    SDL_Surface* rgba = nullptr;
};

class DemoApplicationTest : public engine::EngineFixture {
protected:
    engine::TouchDispatcher touches_;
    engine::KeypadDispatcher keys_;
};

// The demo's 1136 × 640 frame is 568 × 320 points at two pixels a point.
TEST_F(DemoApplicationTest, ShowsItsSquaresAndTextsInTheWindowsShape) {
    DemoApplication demo(touches_, keys_);
    engine::HeadlessApplication::Options options;
    options.width = 1136;
    options.height = 640;
    options.frames = 10;
    options.screenshotPath = ::testing::TempDir() + "demo.png";
    ASSERT_EQ(engine::HeadlessApplication(demo).run(options), 0);
    EXPECT_NEAR(director().getWinSize().width, 568.0f, 1e-3f);

    Picture shot(options.screenshotPath);
    ASSERT_NE(shot.rgba, nullptr);
    // Red on the left quarter, blue on the right, both at mid height.
    EXPECT_GT(shot.count(200, 250, 370, 450, 200, 60, 50), 5000);
    EXPECT_GT(shot.count(770, 250, 940, 450, 70, 120, 210), 5000);
    // White title text across the top, green Japanese below it, and no red up there.
    EXPECT_GT(shot.count(200, 40, 936, 120, 255, 255, 255), 1000);
    EXPECT_GT(shot.count(300, 120, 836, 190, 160, 189, 127), 500);
    EXPECT_EQ(shot.count(0, 0, 1136, 200, 200, 60, 50), 0);
}

TEST_F(DemoApplicationTest, AClickMakesTheRedSquareJumpThereAndBackQuits) {
    DemoApplication demo(touches_, keys_);
    ASSERT_TRUE(demo.applicationDidFinishLaunching());
    frames(1);
    engine::RefPtr<engine::Touch> touch = engine::Touch::create(0);
    touch->setTouchInfo({0, 0}, {500, 250});
    touches_.touchesBegan({touch.get()});
    touches_.touchesEnded({touch.get()});
    frames(60);  // the jump takes 0.6 s
    engine::Node* red = director().getRunningScene()->getChildren().front();
    EXPECT_TRUE(red->getPosition().fuzzyEquals({500, 250}, 1e-2f));
    EXPECT_TRUE(keys_.dispatchKey(engine::KeypadKey::Back));
    EXPECT_TRUE(director().isEnding());
}

}  // namespace
}  // namespace gravelurk
