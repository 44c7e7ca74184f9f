#include "ui/widget/PictureFit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace SHUI {
namespace {

using Pixels = std::vector<std::uint8_t>;

constexpr std::uint8_t kRed[4] = {255, 0, 0, 255};
constexpr std::uint8_t kBlue[4] = {0, 0, 255, 255};
constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};

Pixels row(std::initializer_list<const std::uint8_t*> pixels) {
    Pixels out;
    for (const std::uint8_t* p : pixels) {
        out.insert(out.end(), p, p + 4);
    }
    return out;
}

TEST(PictureFit, EachPixelIsTheAlphaWeightedAverageOfWhatItCovers) {
    struct Case {
        const char* what;
        Pixels from;
        int width, height, toWidth, toHeight;
        Pixels expected;
    };
    const Case cases[] = {
        {"halved", row({kRed, kRed, kBlue, kBlue}), 4, 1, 2, 1, row({kRed, kBlue})},
        {"a pair mixed", row({kRed, kBlue}), 2, 1, 1, 1, Pixels{128, 0, 128, 255}},
        // A transparent neighbour thins the colour out, it does not darken it.
        {"beside a clear pixel", row({kRed, kClear}), 2, 1, 1, 1, Pixels{255, 0, 0, 128}},
        {"thirds", row({kRed, kRed, kBlue}), 3, 1, 2, 1, Pixels{255, 0, 0, 255, 85, 0, 170, 255}},
        {"doubled", row({kRed, kBlue}), 2, 1, 4, 1, row({kRed, kRed, kBlue, kBlue})},
        {"a column", row({kRed, kBlue}), 1, 2, 1, 1, Pixels{128, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFit::resample(c.from, c.width, c.height, c.toWidth, c.toHeight),
                  c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace SHUI
