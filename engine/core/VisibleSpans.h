#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/TexelBox.h"

namespace engine {

// Disjoint rectangles of texels outside which a picture is fully transparent, for pictures that
// are mostly transparent inside their visible box too (dust, overlays with holes): a renderer
// that fills pixels one by one draws these instead of the whole picture. The picture is cut
// into bands of kBand rows, each band into runs of kBand-wide tiles that hold a visible texel,
// and every run is trimmed to the texels that show, with one texel of margin inside its band.
// Empty when the runs would save little over the visible box.
class VisibleSpans {
public:
    static constexpr int kBand = 16;

    static std::vector<TexelBox> find(const std::vector<std::uint8_t>& rgba, int width, int height,
                                      const TexelBox& visibleBox);
};

}  // namespace engine
