#pragma once

#include "engine/base/Size.h"
#include "support/layout/SHLayerPlacement.h"

namespace engine {
class Node;
}  // namespace engine

namespace SHSupports {

// Fitting a layout written for the 480 × 320 design area onto a window of another shape.
// Window sizes are in design points; the forms without a window take the director's design
// resolution size, whose width follows the screen's shape.
class SHUtility {
public:
    static float calculateFitScaleTimes(const engine::Size& size);
    static float calculateFillScaleTimes(const engine::Size& size);

    // Gives the layer the fit scale, the anchor and the position of placement() on the
    // director's window.
    static void scaleLayerToCenter(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftbottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightbottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToMiddleBottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToMiddleTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerTo(SHLayerAlignment alignment, engine::Node* layer,
                             const engine::Size& size);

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
