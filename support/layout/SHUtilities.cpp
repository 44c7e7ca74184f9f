/*
 * Forwards the scale and placement calls unchanged to SHSupports::SHUtility, and turns a touch
 * into a node's own coordinates.
 */
#include "support/layout/SHUtilities.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "support/layout/SHUtility.h"

std::string SHUtilities::convertIntToString(int n) {
    return std::to_string(n);
}

engine::Point SHUtilities::getLocationByTouchesInNode(const std::vector<engine::Touch*>& touches,
                                                      const engine::Node* node) {
    // A null first touch counts as no touch. The caller cannot tell this result from a real touch
    // at the node's origin.
    if (touches.empty() || !touches.front() || !node) {
        return {};
    }
    // The touch is given in view coordinates, so it must pass through the director before the node
    // can convert it.
    const engine::Point design =
        engine::Director::getInstance().convertToGL(touches.front()->getLocationInView());
    return node->convertToNodeSpace(design);
}

float SHUtilities::calculateFitScaleTimes(const engine::Size& size) {
    return SHSupports::SHUtility::calculateFitScaleTimes(size);
}

// Unlike the fit scale, this one may push part of the layout beyond the window.
float SHUtilities::calculateFillScaleTimes(const engine::Size& size) {
    return SHSupports::SHUtility::calculateFillScaleTimes(size);
}

void SHUtilities::scaleLayerToCenter(engine::Node* layer, const engine::Size& size) {
    SHSupports::SHUtility::scaleLayerToCenter(layer, size);
}

void SHUtilities::scaleLayerToLeftbottom(engine::Node* layer, const engine::Size& size) {
    SHSupports::SHUtility::scaleLayerToLeftbottom(layer, size);
}

void SHUtilities::scaleLayerToLeftTop(engine::Node* layer, const engine::Size& size) {
    SHSupports::SHUtility::scaleLayerToLeftTop(layer, size);
}

void SHUtilities::scaleLayerToRightbottom(engine::Node* layer, const engine::Size& size) {
    SHSupports::SHUtility::scaleLayerToRightbottom(layer, size);
}

void SHUtilities::scaleLayerToRightTop(engine::Node* layer, const engine::Size& size) {
    SHSupports::SHUtility::scaleLayerToRightTop(layer, size);
}
