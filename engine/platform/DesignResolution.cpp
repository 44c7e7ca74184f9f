/*
 * Works out how a design area is scaled and centred on a frame, and converts points between the
 * two. fixedHeightNoBorder() only chooses the design width; noBorder() fills the fields that both
 * conversions read.
 */
#include "engine/platform/DesignResolution.h"

#include <algorithm>

namespace engine {

DesignResolution DesignResolution::noBorder(const Size& framePixels, const Size& designSize) {
    DesignResolution result;
    result.frameSize_ = framePixels;
    result.designSize_ = designSize;
    if (framePixels.width <= 0.0f || framePixels.height <= 0.0f || designSize.width <= 0.0f ||
        designSize.height <= 0.0f) {
        // A minimised window reports a zero frame; keep a usable identity mapping meanwhile.
        result.visibleSize_ = designSize;
        // Both scales keep their default of 1, so viewToDesign() does not divide by zero.
        result.viewport_ = Rect(Point(), designSize);
        return result;
    }
    // The larger ratio covers both axes. A 480x320 design on a 1024x768 frame has ratios 2.13 and
    // 2.4; 2.4 leaves 426.67x320 visible from x = 26.67, and the viewport is 1152 wide, starting
    // at -64.
    const float scale =
        std::max(framePixels.width / designSize.width, framePixels.height / designSize.height);
    result.scaleX_ = scale;
    result.scaleY_ = scale;
    result.visibleSize_ = Size(framePixels.width / scale, framePixels.height / scale);
    result.visibleOrigin_ = Point((designSize.width - result.visibleSize_.width) / 2.0f,
                                  (designSize.height - result.visibleSize_.height) / 2.0f);
    const Size landed = designSize * scale;
    result.viewport_ =
        Rect((framePixels.width - landed.width) / 2.0f, (framePixels.height - landed.height) / 2.0f,
             landed.width, landed.height);
    return result;
}

DesignResolution DesignResolution::fixedHeightNoBorder(const Size& framePixels, float fixedHeight) {
    if (framePixels.width <= 0.0f || framePixels.height <= 0.0f) {
        // Without a frame shape the width cannot be derived, so a square stands in.
        return noBorder(framePixels, Size(fixedHeight, fixedHeight));
    }
    return noBorder(framePixels,
                    Size(fixedHeight * framePixels.width / framePixels.height, fixedHeight));
}

Point DesignResolution::viewToDesign(const Point& viewPixels) const {
    // In that example, view pixel (0, 0) gives x = 64 / 2.4 = 26.67 and y = 320, the top of the
    // design.
    return Point((viewPixels.x - viewport_.origin.x) / scaleX_,
                 designSize_.height - (viewPixels.y - viewport_.origin.y) / scaleY_);
}

Point DesignResolution::designToView(const Point& designPoint) const {
    return Point(viewport_.origin.x + designPoint.x * scaleX_,
                 viewport_.origin.y + (designSize_.height - designPoint.y) * scaleY_);
}

}  // namespace engine
