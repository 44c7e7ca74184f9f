/*
 * Keeps a sliding window of recent frame times and turns it into a frame rate, percentiles and
 * text. A recorded frame joins a queue whose steps are also summed, and the oldest leave once the
 * rest cover a second. The CSV line and the overlay share one formatting helper, which reads the
 * latest sample and that window.
 */
#include "engine/platform/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

void FrameStatistics::record(const FrameSample& sample, double stepSeconds) {
    last_ = sample;
    recent_.push_back({sample.milliseconds, stepSeconds});
    recentSeconds_ += stepSeconds;
    // Keep one second: drop the oldest while the rest still make up a second.
    while (recent_.size() > 1 && recentSeconds_ - recent_.front().stepSeconds >= 1.0 - 1e-9) {
        // At steps of 1/60 s the 61st frame pushes out the first and leaves 60; the tolerance
        // absorbs rounding in the sum. One step longer than a second still stays.
        recentSeconds_ -= recent_.front().stepSeconds;
        recent_.pop_front();
    }
}

double FrameStatistics::framesPerSecond() const {
    return recentSeconds_ > 0.0 ? static_cast<double>(recent_.size()) / recentSeconds_ : 0.0;
}

double FrameStatistics::percentileMilliseconds(double fraction) const {
    if (recent_.empty()) {
        return 0.0;
    }
    std::vector<double> times;
    times.reserve(recent_.size());
    for (const Recent& frame : recent_) {
        times.push_back(frame.milliseconds);
    }
    // The nearest-rank percentile: a value some frame really took.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(times.size())));
    // With 60 frames, 0.99 gives rank ceil(59.4) = 60 and index 59, the slowest; 0.5 gives index
    // 29.
    const std::size_t index = std::min(times.size() - 1, rank == 0 ? 0 : rank - 1);
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(index),
                     times.end());
    return times[index];
}

const char* FrameStatistics::csvHeader() {
    return "frame,frame_ms,fps,p50_ms,p99_ms,draw_calls,quads,fill,texture_uploads,"
           "label_rasterizations";
}

std::string FrameStatistics::csvLine() const {
    return describe("%llu,%.3f,%.1f,%.3f,%.3f,%llu,%llu,%.3f,%llu,%llu");
}

std::string FrameStatistics::overlayText() const {
    return describe(
        "frame %llu: %.1f ms\n%.0f fps  p50 %.1f ms  p99 %.1f ms\n%llu draw calls  %llu quads  "
        "fill %.2fx\n%llu texture uploads  %llu label rasterizations");
}

std::string FrameStatistics::describe(const char* format) const {
    char text[256];
    // A format must take these ten values in this order and with these types; text beyond 255
    // characters is cut off.
    std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(last_.frame),
                  last_.milliseconds, framesPerSecond(), medianMilliseconds(), p99Milliseconds(),
                  static_cast<unsigned long long>(last_.drawCalls),
                  static_cast<unsigned long long>(last_.quads), last_.fill,
                  static_cast<unsigned long long>(last_.textureUploads),
                  static_cast<unsigned long long>(last_.labelRasterizations));
    return text;
}

}  // namespace engine
