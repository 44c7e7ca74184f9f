/*
 * Recomputes the design resolution from the stored frame and design sizes whenever either is set,
 * so the setters may be called in any order.
 */
#include "engine/platform/View.h"

namespace engine {

View::View(const Size& framePixels) {
    setFrameSize(framePixels);
}

void View::setFrameSize(const Size& framePixels) {
    frameSize_ = framePixels;
    apply();
}

void View::setDesignResolutionNoBorder(const Size& designSize) {
    designSize_ = designSize;
    hasDesign_ = true;
    apply();
}

void View::apply() {
    resolution_ = DesignResolution::noBorder(frameSize_, hasDesign_ ? designSize_ : frameSize_);
}

}  // namespace engine
