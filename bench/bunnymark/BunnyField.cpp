/*
 * Builds the list of bunnies from a seeded generator and computes a bunny's pose from the elapsed
 * time alone. No state advances between frames, so poses can be asked for in any order.
 */
#include "bench/bunnymark/BunnyField.h"

#include <cmath>

namespace bunnymark {
namespace {

// A fixed generator, so that every process of the run makes the same field.
class Lcg {
public:
    float next(float low, float high) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits fit a float exactly, so unit is at least 0 and below 1.
        const float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace

BunnyField::BunnyField(int count, int width, int height) : width_(width), height_(height) {
    static constexpr std::uint8_t kTints[][3] = {
        {255, 120, 120}, {120, 255, 140}, {130, 160, 255}, {255, 230, 110}, {230, 130, 255}};
    Lcg random;
    bunnies_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Bunny bunny;
        bunny.startX = random.next(0.0f, static_cast<float>(width));
        bunny.startY = random.next(0.0f, static_cast<float>(height));
        bunny.dx = random.next(-200.0f, 200.0f);
        bunny.dy = random.next(-150.0f, 150.0f);
        bunny.legSeconds = random.next(1.0f, 3.0f);
        // Drawn for upright bunnies too, so each bunny takes six values from the generator.
        const float spin = random.next(40.0f, 200.0f);
        // Bunnies 0, 4, 8 turn clockwise, 2, 6, 10 the other way, and odd ones stay upright.
        bunny.spinDegreesPerSecond = i % 2 == 0 ? (i % 4 == 0 ? spin : -spin) : 0.0f;
        if (i % 3 != 0) {
            const auto& tint = kTints[i % 5];
            bunny.red = tint[0];
            bunny.green = tint[1];
            bunny.blue = tint[2];
        }
        bunny.frame = i % 4;
        bunnies_.push_back(bunny);
    }
}

BunnyPose BunnyField::poseAt(const Bunny& bunny, float seconds) {
    // With legs of 2 s, second 3 falls on the way back: along = 2 - 3 / 2 = 0.5.
    const float phase = std::fmod(seconds, 2.0f * bunny.legSeconds);
    const float along =
        phase < bunny.legSeconds ? phase / bunny.legSeconds : 2.0f - phase / bunny.legSeconds;
    return {bunny.startX + bunny.dx * along, bunny.startY + bunny.dy * along,
            bunny.spinDegreesPerSecond * seconds};
}

}  // namespace bunnymark
