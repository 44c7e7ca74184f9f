#pragma once

#include <cstdint>
#include <vector>

namespace bunnymark {

// One bunny's whole motion, fixed at the start so that every runner draws the same frames: it
// slides from its start by (dx, dy) and back, each leg taking legSeconds, and turns clockwise at
// spinDegreesPerSecond (zero for an upright bunny). Coordinates are window points, y up.
struct Bunny {
    float startX = 0.0f, startY = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float legSeconds = 1.0f;
    float spinDegreesPerSecond = 0.0f;
    std::uint8_t red = 255, green = 255, blue = 255;
    int frame = 0;
};

struct BunnyPose {
    float x = 0.0f, y = 0.0f;
    float degrees = 0.0f;
};

// The field of bunnies all runners share: half of them turn, two thirds are tinted, so that
// each frame has upright white, upright tinted, turning white and turning tinted bunnies.
class BunnyField {
public:
    BunnyField(int count, int width, int height);

    const std::vector<Bunny>& getBunnies() const { return bunnies_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    // Where the bunny is after the given time, as the engine's actions put it.
    static BunnyPose poseAt(const Bunny& bunny, float seconds);

private:
    std::vector<Bunny> bunnies_;
    int width_;
    int height_;
};

}  // namespace bunnymark
