#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/Texture2D.h"

namespace engine {

// A picture from a texture: the whole texture, a rectangle of it, or a sprite frame. The
// content size is the untrimmed size of the picture in points; a trimmed frame is drawn at its
// offset inside it. A rotated region is stored turned 90° clockwise in the texture, with the
// rectangle giving its upright size. Colour and opacity modulate the texels; flipping mirrors
// the picture inside its content rectangle.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints,
                                     bool rotated = false);
    // Null without a frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole of the new texture; null shows nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The region of the texture shown, in points; the content size becomes untrimmedSize, or
    // the region's size when that is empty.
    void setTextureRect(const Rect& rectInPoints, bool rotated = false,
                        const Size& untrimmedSize = {});
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows the frame: its texture, region, rotation, offset and untrimmed size.
    void setDisplayFrame(SpriteFrame* frame);
    // The frame set last, or a frame made of the texture and region shown now.
    SpriteFrame* displayFrame();
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip);
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // The corners in the sprite's own points, bottom-left, bottom-right, top-left, top-right.
    const Vertex* getQuad() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    void updateColor() override;

private:
    void setTextureWithoutRect(Texture2D* texture);
    void showRegion(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize,
                    const Point& offset);
    void updateQuad() const;

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Point frameOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    mutable Vertex quad_[4];
    mutable bool quadDirty_ = true;
};

}  // namespace engine
