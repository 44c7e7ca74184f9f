#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

// How a design area in points lands on a frame of pixels. The no-border policy scales the design
// area by one factor until it covers the whole frame, keeping its shape, and crops what sticks
// out; the visible part is what layout code may use. Pure arithmetic, so the director and the
// window share one answer.
class DesignResolution {
public:
    DesignResolution() = default;

    static DesignResolution noBorder(const Size& framePixels, const Size& designSize);
    // The design area is fixedHeight points high and as wide as the frame's shape asks for, so
    // nothing is cropped: 320 high gives 426.67 wide on 4:3, 568.89 on 16:9.
    static DesignResolution fixedHeightNoBorder(const Size& framePixels, float fixedHeight);

    const Size& getFrameSize() const { return frameSize_; }
    const Size& getDesignSize() const { return designSize_; }
    // Pixels per design point; the same on both axes under the no-border policy.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design area on screen, in design points.
    const Size& getVisibleSize() const { return visibleSize_; }
    const Point& getVisibleOrigin() const { return visibleOrigin_; }
    // Where the whole design area lands, in frame pixels with the origin at the top left; larger
    // than the frame where the policy crops.
    const Rect& getViewport() const { return viewport_; }

    // Frame pixels (origin top left, y down) to design points (origin lower left, y up).
    Point viewToDesign(const Point& viewPixels) const;
    Point designToView(const Point& designPoint) const;

private:
    Size frameSize_;
    Size designSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Size visibleSize_;
    Point visibleOrigin_;
    Rect viewport_;
};

}  // namespace engine
