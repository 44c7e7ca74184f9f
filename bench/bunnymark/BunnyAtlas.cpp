/*
 * Paints a sheet of four bunny frames into an RGBA buffer, once, in the constructor. Each pixel of
 * a cell is tested at sixteen points against a shape built from ellipses, and the share of hits
 * becomes its alpha. Pixels without a hit keep the zeros the buffer starts with.
 */
#include "bench/bunnymark/BunnyAtlas.h"

#include <algorithm>

namespace bunnymark {
namespace {

bool insideEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1.0f;
}

// Body, head and two ears in cell pixels (y down); each frame leans its ears a little
// differently so that the frames are told apart.
bool insideBunny(float x, float y, int frame) {
    // Runs from -1.5 to 1.5, so the ears spread with the frame: their centres are at x 14 and 18
    // in frame 0, and at 11 and 21 in frame 3.
    const float lean = static_cast<float>(frame) - 1.5f;
    return insideEllipse(x, y, 16.0f, 22.0f, 10.0f, 8.5f) ||
           insideEllipse(x, y, 16.0f, 13.0f, 6.5f, 6.0f) ||
           insideEllipse(x, y, 12.5f - lean, 5.5f, 2.2f, 5.5f) ||
           insideEllipse(x, y, 19.5f + lean, 5.5f, 2.2f, 5.5f);
}

}  // namespace

BunnyAtlas::BunnyAtlas() : pixels_(static_cast<std::size_t>(kSize * kSize * 4), 0) {
    static constexpr std::uint8_t kFur[kFrames][3] = {
        {250, 250, 250}, {235, 225, 210}, {215, 215, 225}, {245, 235, 235}};
    constexpr int kSamples = 4;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Coverage from a grid of samples gives the edges soft alpha.
                int covered = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float px = static_cast<float>(x) + (sx + 0.5f) / kSamples;
                        const float py = static_cast<float>(y) + (sy + 0.5f) / kSamples;
                        covered += insideBunny(px, py, frame) ? 1 : 0;
                    }
                }
                if (covered == 0) {
                    continue;
                }
                const bool eye = (y == 12 || y == 13) && (x == 13 || x == 18);
                // Frame 3 starts at byte (32 * 64 + 32) * 4 = 8320.
                const std::size_t at =
                    (static_cast<std::size_t>(cellY(frame) + y) * kSize + cellX(frame) + x) * 4;
                for (int channel = 0; channel < 3; ++channel) {
                    pixels_[at + channel] = eye ? 30 : kFur[frame][channel];
                }
                // Eight hits of sixteen give 8 * 255 / 16 = 127, all sixteen give 255. The colour
                // above is stored unscaled, as straight alpha needs.
                pixels_[at + 3] =
                    static_cast<std::uint8_t>(std::min(255, covered * 255 / (kSamples * kSamples)));
            }
        }
    }
}

}  // namespace bunnymark
