#include "support/layout/SHUtility.h"

#include <algorithm>

namespace SHSupports {

float SHUtility::calculateFitScaleTimes(const engine::Size& size, const engine::Size& window) {
    return std::min(window.width / size.width, window.height / size.height);
}

float SHUtility::calculateFillScaleTimes(const engine::Size& size, const engine::Size& window) {
    return std::max(window.width / size.width, window.height / size.height);
}

SHLayerPlacement SHUtility::placement(SHLayerAlignment alignment, const engine::Size& size,
                                      const engine::Size& window) {
    const float scale = calculateFitScaleTimes(size, window);
    const float spareWidth = window.width - scale * size.width;
    const float spareHeight = window.height - scale * size.height;
    const engine::Point corner(0.0f, 0.0f);
    switch (alignment) {
        case SHLayerAlignment::Center:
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
    return {scale, corner, {0.0f, 0.0f}};
}

}  // namespace SHSupports
