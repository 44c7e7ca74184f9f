#pragma once

#include <string>
#include <vector>

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

// Small game-side helpers.
class SHUtilities {
public:
    // The decimal text of n, as printf "%d" writes it.
    static std::string convertIntToString(int n);

    // Where one touch of the set (the first) is, in node's own points: from the window's pixels
    // through the director's design points into the node. The origin when there is no touch or
    // no node.
    static engine::Point getLocationByTouchesInNode(const std::vector<engine::Touch*>& touches,
                                                    const engine::Node* node);

    // The same scales and placements as SHSupports::SHUtility's, on the director's window.
    static float calculateFitScaleTimes(const engine::Size& size);
    static float calculateFillScaleTimes(const engine::Size& size);
    static void scaleLayerToCenter(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftbottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToLeftTop(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightbottom(engine::Node* layer, const engine::Size& size);
    static void scaleLayerToRightTop(engine::Node* layer, const engine::Size& size);
};
