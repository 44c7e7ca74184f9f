/*
 * Builds a sprite frame in one go, after which the class offers no setters, so sprites and the
 * cache can share it.
 */
#include "engine/core/SpriteFrame.h"

#include "engine/core/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    if (!texture) {
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // An untrimmed frame is as large as its rectangle.
    const float scale = texture->getPixelsPerPoint();
    // The rectangle is in pixels and this size in points: 64x32 pixels at 2 pixels per point give
    // 32x16.
    frame->originalSize_ =
        (originalSize.width > 0 && originalSize.height > 0)
            ? originalSize
            : Size(rectInPixels.size.width / scale, rectInPixels.size.height / scale);
    frame->autorelease();
    return frame;
}

}  // namespace engine
