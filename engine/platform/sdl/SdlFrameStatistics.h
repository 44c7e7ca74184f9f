#pragma once

#include <cstdio>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/platform/FrameStatistics.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class LabelTTF;
class LayerColor;

// Watches every frame the director runs while it lives, through the renderer's counters: the
// overlay of frame statistics over the game (toggled with F3 in a window) and, when asked, one
// CSV line a frame.
class SdlFrameStatistics {
public:
    explicit SdlFrameStatistics(SdlRenderer& renderer);
    ~SdlFrameStatistics();
    SdlFrameStatistics(const SdlFrameStatistics&) = delete;
    SdlFrameStatistics& operator=(const SdlFrameStatistics&) = delete;

    // Starts the CSV file (header first); false, with the reason logged, when it cannot be
    // written.
    bool writeCsv(const std::string& path);
    void toggleOverlay();
    bool isOverlayShown() const;
    const FrameStatistics& statistics() const { return statistics_; }

private:
    void onFrame(double seconds, float step);
    void showOnOverlay();

    SdlRenderer& renderer_;
    SdlRenderer::Statistics before_;
    std::uint64_t rasterizationsBefore_ = 0;
    FrameStatistics statistics_;
    std::FILE* csv_ = nullptr;
    std::string csvPath_;
    bool csvFailed_ = false;
    RefPtr<LayerColor> overlay_;
    LabelTTF* overlayText_ = nullptr;
    // Game time since the overlay's text last changed: it changes a few times a second, so that
    // it does not cost a label rasterization every frame itself.
    float sinceOverlayText_ = 0.0f;
};

}  // namespace engine
