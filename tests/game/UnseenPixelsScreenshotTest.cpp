#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "GameSceneFixture.h"
#include "GpuScreen.h"
#include "LevelFixture.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"

namespace {

// The renderer's pixel savings (invisible quads dropped, quads cut to their texture's visible
// box, opaque pictures copied without blending, and on a GPU mostly transparent pictures cut into
// their visible spans and small ones sharing atlas pages) against drawing every quad whole and
// blended, on the same frames of a fight: the pictures must not differ in a single pixel, on the
// software renderer and on a GPU one (run under a virtual display; skipped where there is none).
class UnseenPixelsScreenshotTest : public gametest::GameSceneFixture,
                                   public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        software_ = openScreen();
        ASSERT_NE(software_, nullptr);
        if (GetParam()) {
            std::string whyNot;
            gpu_ = gametest::GpuScreen::open(960, 640, whyNot);
            if (!gpu_) {
                GTEST_SKIP() << whyNot;
            }
        }
    }
    void TearDown() override { engine::Director::getInstance().setRenderer(nullptr); }

    engine::SdlRenderer& renderer() {
        return gpu_ ? gpu_->getRenderer() : software_->getRenderer();
    }
    std::vector<engine::Color4B> readFrame() {
        return gpu_ ? gpu_->readFrame() : software_->readFrame();
    }

    struct Drawn {
        std::vector<engine::Color4B> pixels;
        engine::SdlRenderer::Statistics statistics;
    };

    // One frame of no time, so that drawing it again shows the same scene.
    Drawn draw(bool skipsUnseenPixels) {
        engine::SdlRenderer& renderer = this->renderer();
        renderer.setSkipsUnseenPixels(skipsUnseenPixels);
        // The reference also gives every picture a device texture of its own.
        renderer.setSharesPages(skipsUnseenPixels && gpu_);
        renderer.invalidateTextures();
        const engine::SdlRenderer::Statistics before = renderer.getStatistics();
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(&renderer);
        frames(1, 0.0f);
        director.setRenderer(nullptr);
        Drawn drawn{readFrame(), renderer.getStatistics()};
        drawn.statistics.pixelsFilled -= before.pixelsFilled;
        drawn.statistics.skippedShapes -= before.skippedShapes;
        return drawn;
    }

    void expectSamePicture(const char* moment) {
        const Drawn reference = draw(false);
        const Drawn saving = draw(true);
        ASSERT_EQ(reference.pixels.size(), 960u * 640u);
        ASSERT_EQ(reference.pixels.size(), saving.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
            differing += reference.pixels[i] == saving.pixels[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << moment;
        EXPECT_EQ(reference.statistics.skippedShapes, 0u) << moment;
        // The two full-screen overlays alone are nearly all transparent.
        EXPECT_LT(saving.statistics.pixelsFilled, 0.8 * reference.statistics.pixelsFilled)
            << moment;
    }

    std::unique_ptr<engine::SdlOffscreenTarget> software_;
    std::unique_ptr<gametest::GpuScreen> gpu_;
};

INSTANTIATE_TEST_SUITE_P(Renderers, UnseenPixelsScreenshotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gpu" : "Software"; });

TEST_P(UnseenPixelsScreenshotTest, AFightLooksTheSameWithTheSavingsAsWithout) {
    if (!engine::FileUtils::getInstance()->isFileExist("zhangAi_1_1.png")) {
        GTEST_SKIP() << "the art is not built";
    }
    std::vector<_ZombieInfo> groups;
    for (const auto& [kind, road] : {std::pair{1, 1}, {2, 2}, {3, 1}, {5, 2}}) {
        _ZombieInfo row = gametest::walker(6, kind);
        row.road_index = road;
        row.speed = 60;
        groups.push_back(row);
    }
    writeLevel(200, 3000, groups);
    ASSERT_NE(play(5).layer, nullptr);
    ticks(40);
    expectSamePicture("zombies walking in");
    const combat::HeroHealth& hero = layer_->getCombat()->hero();
    for (int tick = 0; tick < 3000 && !hero.IsWarning(); ++tick) {
        ticks(1);
    }
    ASSERT_TRUE(hero.IsWarning());
    // The warning has faded in, and then out again, staying on the layer unseen.
    ticks(8);
    expectSamePicture("the low-health warning showing");
    ticks(30);
    EXPECT_GT(draw(true).statistics.skippedShapes, 0u);
    expectSamePicture("the warning faded out, the barricade damaged");
}

}  // namespace
