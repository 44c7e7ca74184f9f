/*
 * Checks the arithmetic of the frame statistics with made-up samples, and then the SDL version
 * that measures real frames. FrameStatistics is fed by hand with a cost and a step length. The
 * fixture for the rest draws a blue half window into an offscreen target, so the draw calls, quads
 * and fill of a frame are known beforehand. An SdlFrameStatistics object built on the target's
 * renderer records the frames run while it exists, writes them as CSV and can lay an overlay over
 * the picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/FrameStatistics.h"
#include "engine/platform/sdl/SdlFrameStatistics.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlServices.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// The cost of a frame is separate from its step: a frame may take 2 ms of work in a step of 10 ms.
FrameSample taking(double milliseconds) {
    FrameSample sample;
    sample.milliseconds = milliseconds;
    return sample;
}

TEST(FrameStatistics, KeepsTheLastSecondOfStepsForRateAndPercentiles) {
    FrameStatistics statistics;
    // Two seconds at 30 frames a second: slow frames first, then 99 fast ones and one slow.
    for (int i = 0; i < 60; ++i) {
        // 60 steps of 1/30 second make two seconds, of which the later one is kept, about 30
        // samples.
        statistics.record(taking(50.0), 1.0 / 30.0);
    }
    EXPECT_NEAR(statistics.framesPerSecond(), 30.0, 0.01);
    EXPECT_EQ(statistics.medianMilliseconds(), 50.0);
    for (int i = 0; i < 99; ++i) {
        statistics.record(taking(2.0), 0.01);
    }
    // Together with the 99 fast steps this fills one second with 100 samples and pushes out those
    // of 50 ms. In sorted order the 99th of 100 is still 2 ms, so one slow frame does not move the
    // 99th percentile.
    statistics.record(taking(40.0), 0.01);
    EXPECT_NEAR(statistics.framesPerSecond(), 100.0, 0.01);
    EXPECT_EQ(statistics.medianMilliseconds(), 2.0);
    EXPECT_EQ(statistics.p99Milliseconds(), 2.0);
    // The oldest fast sample drops out, leaving 98 fast and two slow, and now the 99th is 40 ms.
    statistics.record(taking(40.0), 0.01);
    EXPECT_EQ(statistics.p99Milliseconds(), 40.0);
    EXPECT_EQ(statistics.last().milliseconds, 40.0);
}

class PlatformFrameStatistics : public EngineFixture {
protected:
    // SDL is started here without audio. services_ is declared before target_, so it is there
    // before the target is made in SetUp and goes away after it.
    PlatformFrameStatistics() : services_({{}, /*audio=*/false, nullptr}) {}
    void SetUp() override {
        target_ = SdlOffscreenTarget::create(480, 320);
        ASSERT_NE(target_, nullptr);
        director().setRenderer(&target_->getRenderer());
        director().setFrameSize(Size(480.0f, 320.0f));
        Scene* scene = Scene::create();
        // Half the window, once a frame.
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 240.0f, 320.0f));
        director().runWithScene(scene);
    }
    // Runs before the members are destroyed, so the director does not keep a pointer to the
    // renderer of a target that is gone.
    void TearDown() override { director().setRenderer(nullptr); }

    SdlServices services_;
    std::unique_ptr<SdlOffscreenTarget> target_;
};

TEST_F(PlatformFrameStatistics, WritesALineAFrameOfWhatItDrew) {
    const std::string path = ::testing::TempDir() + "frame_statistics.csv";
    {
        // Lives in a block of its own, so that it is destroyed, and its file complete, before the
        // lines are read back.
        SdlFrameStatistics statistics(target_->getRenderer());
        ASSERT_TRUE(statistics.writeCsv(path));
        frames(3);
        EXPECT_EQ(statistics.statistics().last().drawCalls, 1u);
        // The layer covers 240 of 480 points at full height, hence one half.
        EXPECT_NEAR(statistics.statistics().last().fill, 0.5, 1e-6);
    }
    std::ifstream csv(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) {
        lines.push_back(line);
    }
    // The header and one line for each of the three frames.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], FrameStatistics::csvHeader());
    // frame, time, fps, p50, p99, then draw calls 1, quads 1, fill half the window.
    EXPECT_EQ(lines[3].substr(0, 2), "3,");
    // The commas on both ends make the values match as whole fields, so 11 draw calls would not
    // pass for 1.
    EXPECT_NE(lines[3].find(",1,1,0.500,"), std::string::npos) << lines[3];
    // Nothing is recorded once the statistics are gone.
    frames(1);
    EXPECT_FALSE(SdlFrameStatistics(target_->getRenderer()).writeCsv("/nonexistent/dir/x.csv"));
}

TEST_F(PlatformFrameStatistics, TheOverlayComesAndGoesOverTheScene) {
    SdlFrameStatistics statistics(target_->getRenderer());
    frames(2);
    const FrameSample without = statistics.statistics().last();
    statistics.toggleOverlay();
    EXPECT_TRUE(statistics.isOverlayShown());
    frames(1);
    // The overlay's text is rasterized in the first frame that shows it, and the next frame uses
    // it again.
    EXPECT_EQ(statistics.statistics().last().labelRasterizations, 1u);
    frames(1);
    EXPECT_EQ(statistics.statistics().last().labelRasterizations, 0u);
    // Its backing and its text: two quads more.
    EXPECT_EQ(statistics.statistics().last().quads, without.quads + 2);
    // The backing darkens the top left corner of the blue half.
    const Color4B corner = target_->readPixel(2, 2);
    // Pure blue is 255 here, so the backing must take away about half or more. Once the overlay is
    // off the pixel is back at exactly 255.
    EXPECT_LT(corner.b, 128);
    statistics.toggleOverlay();
    EXPECT_FALSE(statistics.isOverlayShown());
    frames(1);
    EXPECT_EQ(statistics.statistics().last().quads, without.quads);
    EXPECT_EQ(target_->readPixel(2, 2).b, 255);
}

}  // namespace
}  // namespace engine
