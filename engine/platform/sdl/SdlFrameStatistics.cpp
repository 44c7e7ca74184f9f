/*
 * Measures each frame by subtracting the previous running totals of the renderer and the label
 * rasterizer from the current ones. The constructor takes the first totals and registers a
 * director callback, which builds a sample, records it, writes a CSV line if a file is open, and
 * refreshes the overlay at intervals. The overlay is built when first shown and reused for later
 * toggles.
 */
#include "engine/platform/sdl/SdlFrameStatistics.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/LabelTTF.h"

namespace engine {
namespace {

// The interval counts game steps, not wall time: at 60 steps a second the text changes about every
// 15 frames.
constexpr float kOverlaySeconds = 0.25f;
constexpr float kOverlayFontSize = 7.0f;
constexpr float kOverlayPadding = 3.0f;

}  // namespace

SdlFrameStatistics::SdlFrameStatistics(SdlRenderer& renderer)
    : renderer_(renderer),
      before_(renderer.getStatistics()),
      rasterizationsBefore_(LabelTTF::getRasterizationCount()) {
    Director::getInstance().setFrameObserver(
        [this](double seconds, float step) { onFrame(seconds, step); });
}

SdlFrameStatistics::~SdlFrameStatistics() {
    Director& director = Director::getInstance();
    // The callback captures this object, so it must be removed before the members go. The overlay
    // is taken down only if it is still this one, leaving another owner's overlay in place.
    director.setFrameObserver(nullptr);
    if (overlay_ && director.getOverlay() == overlay_.get()) {
        director.setOverlay(nullptr);
    }
    // Closing flushes buffered lines, so a write error may show up only here. It is not logged if
    // a write failure was already reported.
    if (csv_ && std::fclose(csv_) != 0 && !csvFailed_) {
        logError("SdlFrameStatistics: cannot finish " + csvPath_ + ": " + std::strerror(errno));
    }
}

bool SdlFrameStatistics::writeCsv(const std::string& path) {
    csv_ = std::fopen(path.c_str(), "w");
    if (!csv_) {
        logError("SdlFrameStatistics: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    csvPath_ = path;
    std::fprintf(csv_, "%s\n", FrameStatistics::csvHeader());
    return true;
}

bool SdlFrameStatistics::isOverlayShown() const {
    return overlay_ && Director::getInstance().getOverlay() == overlay_.get();
}

void SdlFrameStatistics::toggleOverlay() {
    Director& director = Director::getInstance();
    if (isOverlayShown()) {
        director.setOverlay(nullptr);
        return;
    }
    if (!overlay_) {
        overlay_ = LayerColor::create(Color4B(0, 0, 0, 170), 0.0f, 0.0f);
        overlayText_ =
            LabelTTF::create("", "Helvetica", kOverlayFontSize, Size(), TextHAlignment::Left);
        overlayText_->setAnchorPoint(Point(0.0f, 0.0f));
        overlayText_->setPosition(Point(kOverlayPadding, kOverlayPadding));
        overlay_->addChild(overlayText_);
    }
    director.setOverlay(overlay_.get());
    // Fills in the text at once instead of waiting for the interval to pass.
    showOnOverlay();
}

void SdlFrameStatistics::onFrame(double seconds, float step) {
    const SdlRenderer::Statistics& now = renderer_.getStatistics();
    const Size frame = Director::getInstance().getFrameSize();
    const double windowPixels = static_cast<double>(frame.width) * frame.height;
    FrameSample sample;
    sample.frame = Director::getInstance().getTotalFrames();
    sample.milliseconds = seconds * 1000.0;
    // For totals of 120 and 30 now against 100 and 25 before, the frame made 25 calls.
    sample.drawCalls =
        now.geometryCalls + now.copyCalls - before_.geometryCalls - before_.copyCalls;
    sample.quads = now.quads - before_.quads;
    // A fill of 1 means as many pixels drawn as the window has; 1,000,000 pixels in a 1000 by 500
    // window give 2. A window without area gives 0 instead of a division by zero.
    sample.fill =
        windowPixels > 0.0 ? (now.pixelsFilled - before_.pixelsFilled) / windowPixels : 0.0;
    sample.textureUploads = now.textureUploads - before_.textureUploads;
    const std::uint64_t rasterizations = LabelTTF::getRasterizationCount();
    sample.labelRasterizations = rasterizations - rasterizationsBefore_;
    // The totals move on before the overlay is refreshed below, so the work of that refresh counts
    // towards a later sample.
    before_ = now;
    rasterizationsBefore_ = rasterizations;
    statistics_.record(sample, step);

    // The first failed write sets the flag and ends CSV output, so the log gets one message rather
    // than one a frame.
    if (csv_ && !csvFailed_ && std::fprintf(csv_, "%s\n", statistics_.csvLine().c_str()) < 0) {
        csvFailed_ = true;
        logError("SdlFrameStatistics: cannot write " + csvPath_ + ": " + std::strerror(errno));
    }
    sinceOverlayText_ += step;
    if (isOverlayShown() && sinceOverlayText_ >= kOverlaySeconds) {
        showOnOverlay();
    }
}

void SdlFrameStatistics::showOnOverlay() {
    sinceOverlayText_ = 0.0f;
    overlayText_->setString(statistics_.overlayText());
    const Size text = overlayText_->getContentSize();
    // The text is set first because the backing takes its size from it: text of 100 by 40 gives a
    // layer of 106 by 46.
    overlay_->setContentSize(
        Size(text.width + 2.0f * kOverlayPadding, text.height + 2.0f * kOverlayPadding));
    // The top left of what the window shows of the design area.
    const Director& director = Director::getInstance();
    const Point origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();
    overlay_->setPosition(
        Point(origin.x, origin.y + visible.height - overlay_->getContentSize().height));
}

}  // namespace engine
