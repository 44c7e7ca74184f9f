#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/core/Texture2D.h"

namespace engine {

// A region of a texture drawn as one picture. The rectangle is in texture pixels; a rotated
// frame is stored turned 90° clockwise in the sheet. A trimmed frame keeps its untrimmed size
// and the offset of the trimmed centre from the untrimmed centre (points, y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               const Point& offset = {}, const Size& originalSize = {});

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    // The untrimmed size in points: what a sprite showing the frame takes as its content size.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};

}  // namespace engine
