#pragma once

#include <cstdint>
#include <vector>

namespace bunnymark {

// The one texture every runner draws from: four bunnies of 32 × 32 pixels in a 64 × 64 sheet,
// drawn here so that the benchmark needs no file. RGBA, straight alpha, rows top down.
class BunnyAtlas {
public:
    static constexpr int kSize = 64;
    static constexpr int kCell = 32;
    static constexpr int kFrames = 4;

    BunnyAtlas();

    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    // The frame's top-left corner in the sheet, in pixels.
    static int cellX(int frame) { return (frame % 2) * kCell; }
    static int cellY(int frame) { return (frame / 2) * kCell; }

private:
    std::vector<std::uint8_t> pixels_;
};

}  // namespace bunnymark
