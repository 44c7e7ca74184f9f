#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace engine {

// What one frame cost and drew.
struct FrameSample {
    std::uint64_t frame = 0;
    // The time the director's frame took, drawing and presenting included.
    double milliseconds = 0.0;
    std::uint64_t drawCalls = 0;
    std::uint64_t quads = 0;
    // The pixels drawn as a multiple of the window's pixels: 1 is the window covered once.
    double fill = 0.0;
    std::uint64_t textureUploads = 0;
    std::uint64_t labelRasterizations = 0;
};

// The frames of the last second, as an engine's frame counter shows them: frames a second and
// the median and 99th-percentile frame time over that second. The second is made of the frames'
// steps, the real time between frames in a window; a headless run steps 1/60 s however fast it
// goes, so its frames a second read 60 and its frame times tell its speed.
class FrameStatistics {
public:
    // stepSeconds is the game time the frame stood for (1/60 s in a steady window).
    void record(const FrameSample& sample, double stepSeconds);

    const FrameSample& last() const { return last_; }
    double framesPerSecond() const;
    double medianMilliseconds() const { return percentileMilliseconds(0.5); }
    double p99Milliseconds() const { return percentileMilliseconds(0.99); }

    // The CSV header, and the line of the last frame in the same order.
    static const char* csvHeader();
    std::string csvLine() const;
    // Lines for the overlay.
    std::string overlayText() const;

private:
    double percentileMilliseconds(double fraction) const;
    // The last frame's figures in the order of the CSV columns, through a printf format.
    std::string describe(const char* format) const;

    struct Recent {
        double milliseconds;
        double stepSeconds;
    };
    std::deque<Recent> recent_;
    double recentSeconds_ = 0.0;
    FrameSample last_;
};

}  // namespace engine
