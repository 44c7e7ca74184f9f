#pragma once

#include "engine/base/Size.h"
#include "support/layout/SHLayerPlacement.h"

namespace SHSupports {

// Fitting a layout written for the 480 × 320 design area onto a window of another shape.
// Window sizes are in design points.
class SHUtility {
public:
    // The largest scale at which size still fits inside window.
    static float calculateFitScaleTimes(const engine::Size& size, const engine::Size& window);
    // The smallest scale at which size covers window.
    static float calculateFillScaleTimes(const engine::Size& size, const engine::Size& window);

    // The layout fitted (fit scale) and aligned: centred with anchor (0.5, 0.5), or stuck to an
    // edge or corner with anchor (0, 0).
    static SHLayerPlacement placement(SHLayerAlignment alignment, const engine::Size& size,
                                      const engine::Size& window);
};

}  // namespace SHSupports
