#pragma once

#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/platform/DesignResolution.h"

namespace engine {

// The drawing surface as the game sees it: a frame of pixels and the design resolution laid over
// it. Layout code reads the window size (the design area) and the visible size from here. The
// design area stays as the game set it when the frame changes (a resized window): scenes laid
// out for it stay right, and the no-border rule is applied again to the new frame.
class View {
public:
    View() = default;
    explicit View(const Size& framePixels);

    void setFrameSize(const Size& framePixels);
    const Size& getFrameSize() const { return frameSize_; }

    // Until a design resolution is set, design points are frame pixels.
    void setDesignResolutionNoBorder(const Size& designSize);
    bool hasDesignResolution() const { return hasDesign_; }

    // The design area in points: the "window size" of the layout helpers.
    const Size& getWindowSize() const { return resolution_.getDesignSize(); }
    const Size& getVisibleSize() const { return resolution_.getVisibleSize(); }
    const Point& getVisibleOrigin() const { return resolution_.getVisibleOrigin(); }
    const DesignResolution& getResolution() const { return resolution_; }

    Point viewToDesign(const Point& viewPixels) const {
        return resolution_.viewToDesign(viewPixels);
    }

private:
    void apply();

    Size frameSize_;
    Size designSize_;
    bool hasDesign_ = false;
    DesignResolution resolution_ = DesignResolution::noBorder(Size(), Size());
};

}  // namespace engine
