#include "engine/core/VisibleSpans.h"

#include <algorithm>

namespace engine {
namespace {

// Smaller pictures gain nothing worth the extra shapes.
constexpr int kFewestTexels = 128 * 128;
// Runs are kept only when they leave out at least this share of the visible box.
constexpr float kLeastSaving = 0.2f;

std::uint8_t alphaAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
}

// The rows of [top, bottom) with a visible texel in columns [left, right), widened by one texel
// but not beyond the band.
TexelBox trimRows(const std::vector<std::uint8_t>& rgba, int width, int left, int right,
                  int bandTop, int bandBottom) {
    int first = -1;
    int last = -1;
    for (int y = bandTop; y < bandBottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (alphaAt(rgba, width, x, y) != 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return TexelBox{left, std::max(bandTop, first - 1), right, std::min(bandBottom, last + 2)};
}

}  // namespace

std::vector<TexelBox> VisibleSpans::find(const std::vector<std::uint8_t>& rgba, int width,
                                         int height, const TexelBox& visibleBox) {
    std::vector<TexelBox> spans;
    if (width * height < kFewestTexels || visibleBox.isEmpty()) {
        return spans;
    }
    const int tiles = (width + kBand - 1) / kBand;
    std::vector<bool> columnShows(static_cast<std::size_t>(width));
    std::vector<bool> tileShows(static_cast<std::size_t>(tiles));
    long long spanTexels = 0;
    for (int bandTop = visibleBox.top; bandTop < visibleBox.bottom; bandTop += kBand) {
        const int bandBottom = std::min(visibleBox.bottom, bandTop + kBand);
        std::fill(columnShows.begin(), columnShows.end(), false);
        for (int y = bandTop; y < bandBottom; ++y) {
            for (int x = visibleBox.left; x < visibleBox.right; ++x) {
                if (alphaAt(rgba, width, x, y) != 0) {
                    columnShows[static_cast<std::size_t>(x)] = true;
                }
            }
        }
        for (int tile = 0; tile < tiles; ++tile) {
            const int from = tile * kBand;
            const int to = std::min(width, from + kBand);
            tileShows[static_cast<std::size_t>(tile)] =
                std::any_of(columnShows.begin() + from, columnShows.begin() + to,
                            [](bool shows) { return shows; });
        }
        for (int tile = 0; tile < tiles;) {
            if (!tileShows[static_cast<std::size_t>(tile)]) {
                ++tile;
                continue;
            }
            int end = tile;
            while (end < tiles && tileShows[static_cast<std::size_t>(end)]) {
                ++end;
            }
            // Runs are at least a whole tile apart, so a texel of margin never overlaps the next.
            int left = tile * kBand;
            int right = std::min(width, end * kBand);
            while (!columnShows[static_cast<std::size_t>(left)]) {
                ++left;
            }
            while (!columnShows[static_cast<std::size_t>(right - 1)]) {
                --right;
            }
            const TexelBox span = trimRows(rgba, width, std::max(0, left - 1),
                                           std::min(width, right + 1), bandTop, bandBottom);
            spanTexels += span.area();
            spans.push_back(span);
            tile = end;
        }
    }
    if (static_cast<float>(spanTexels) >
        (1.0f - kLeastSaving) * static_cast<float>(visibleBox.area())) {
        spans.clear();
    }
    return spans;
}

}  // namespace engine
