/*
 * Fits a layout of fixed size to the window with one uniform scale. The calls without a window
 * argument read the director's window size, then use the overloads that compute from their
 * arguments alone. placement gives scale, anchor and position, and scaleLayerTo applies them to
 * the node, except that it works out the position for Center itself.
 */
#include "support/layout/SHUtility.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace SHSupports {
namespace {

engine::Size windowSize() {
    return engine::Director::getInstance().getWinSize();
}

}  // namespace

float SHUtility::calculateFitScaleTimes(const engine::Size& size) {
    return calculateFitScaleTimes(size, windowSize());
}

float SHUtility::calculateFillScaleTimes(const engine::Size& size) {
    return calculateFillScaleTimes(size, windowSize());
}

void SHUtility::scaleLayerTo(SHLayerAlignment alignment, engine::Node* layer,
                             const engine::Size& size) {
    if (!layer) {
        return;
    }
    const engine::Size window = windowSize();
    const SHLayerPlacement fitted = placement(alignment, size, window);
    layer->setScale(fitted.scale);
    // Must come before getAnchorPointInPoints below, whose result depends on this anchor.
    layer->setAnchorPoint(fitted.anchorPoint);
    if (alignment != SHLayerAlignment::Center) {
        layer->setPosition(fitted.position);
        return;
    }
    // The layer turns about its anchor, the middle of its own content (for a layer, the whole
    // window), not about the middle of the layout; placing it by the spare room alone leaves a
    // layout shrunk for a 4:3 window off to one side, its right edge beyond the window. The
    // position puts the layout's middle on the window's middle.
    const engine::Point anchor = layer->getAnchorPointInPoints();
    const engine::Point middle(size.width / 2.0f, size.height / 2.0f);
    // For a 480 by 320 layout on a 960 by 720 window the scale is 2. A layer as large as the
    // window has its anchor at (480, 360), so x is 480 - 2 * (240 - 480) = 960 and y is 360 - 2 *
    // (160 - 360) = 760.
    engine::Point position(window.width / 2.0f - fitted.scale * (middle.x - anchor.x),
                           window.height / 2.0f - fitted.scale * (middle.y - anchor.y));
    if (layer->isIgnoreAnchorPointForPosition()) {
        // In the example above, (960, 760) becomes (480, 400).
        position = position - anchor;
    }
    layer->setPosition(position);
}

void SHUtility::scaleLayerToCenter(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::Center, layer, size);
}

void SHUtility::scaleLayerToLeftbottom(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::LeftBottom, layer, size);
}

void SHUtility::scaleLayerToLeftTop(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::LeftTop, layer, size);
}

void SHUtility::scaleLayerToRightbottom(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::RightBottom, layer, size);
}

void SHUtility::scaleLayerToRightTop(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::RightTop, layer, size);
}

void SHUtility::scaleLayerToMiddleBottom(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::MiddleBottom, layer, size);
}

void SHUtility::scaleLayerToMiddleTop(engine::Node* layer, const engine::Size& size) {
    scaleLayerTo(SHLayerAlignment::MiddleTop, layer, size);
}

float SHUtility::calculateFitScaleTimes(const engine::Size& size, const engine::Size& window) {
    // The smaller ratio keeps the whole layout visible: 960 / 480 = 2 and 720 / 320 = 2.25 give 2.
    // Both sides of size are divisors and must not be zero.
    return std::min(window.width / size.width, window.height / size.height);
}

float SHUtility::calculateFillScaleTimes(const engine::Size& size, const engine::Size& window) {
    // The larger ratio leaves no gap: with 2 and 2.25 it is 2.25, and the 480 wide layout becomes
    // 1080, 120 more than the window.
    return std::max(window.width / size.width, window.height / size.height);
}

SHLayerPlacement SHUtility::placement(SHLayerAlignment alignment, const engine::Size& size,
                                      const engine::Size& window) {
    const float scale = calculateFitScaleTimes(size, window);
    // The fit scale uses up one side, so apart from rounding at most one spare is above zero: here
    // 960 - 2 * 480 = 0 and 720 - 2 * 320 = 80.
    const float spareWidth = window.width - scale * size.width;
    const float spareHeight = window.height - scale * size.height;
    // Scaling about the lower left corner keeps that corner in place, so the position is simply
    // the room left of and below the layout.
    const engine::Point corner(0.0f, 0.0f);
    switch (alignment) {
        case SHLayerAlignment::Center:
            // scaleLayerTo uses the scale and anchor from this case but not the position.
            return {scale, {0.5f, 0.5f}, {spareWidth / 2.0f, spareHeight / 2.0f}};
        case SHLayerAlignment::LeftBottom:
            return {scale, corner, {0.0f, 0.0f}};
        case SHLayerAlignment::LeftTop:
            return {scale, corner, {0.0f, spareHeight}};
        case SHLayerAlignment::RightBottom:
            return {scale, corner, {spareWidth, 0.0f}};
        case SHLayerAlignment::RightTop:
            return {scale, corner, {spareWidth, spareHeight}};
        case SHLayerAlignment::MiddleBottom:
            return {scale, corner, {spareWidth / 2.0f, 0.0f}};
        case SHLayerAlignment::MiddleTop:
            return {scale, corner, {spareWidth / 2.0f, spareHeight}};
    }
    // Reached only by a value outside the enumerators, which is placed like LeftBottom.
    return {scale, corner, {0.0f, 0.0f}};
}

}  // namespace SHSupports
