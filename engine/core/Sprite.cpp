/*
 * Keeps a textured quad in step with the region shown and hands it to the renderer. The setters
 * for texture, region and frame meet in showRegion(), which stores the geometry and marks the quad
 * stale; getQuad() rebuilds it when next asked, so several changes cost one rebuild. frame_ is
 * dropped whenever the texture or region changes and is set again last. Vertex colours are written
 * separately by updateColor() and survive a rebuild.
 */
#include "engine/core/Sprite.h"

#include <utility>

#include "engine/core/ContentScale.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
    auto* sprite = new Sprite();
    // The sprite is handed to autorelease after success, so a failed one can be deleted here
    // directly.
    if (!sprite->initWithTexture(texture, rectInPoints, rotated)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPoints, bool rotated) {
    if (!texture || !init()) {
        return false;
    }
    setTextureWithoutRect(texture);
    setTextureRect(rectInPoints, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTextureWithoutRect(Texture2D* texture) {
    // A different texture makes the remembered frame stale. The region is left alone here, so
    // callers follow up with showRegion(), directly or through setTextureRect().
    if (texture_.get() != texture) {
        texture_ = texture;
        frame_ = nullptr;
        quadDirty_ = true;
    }
}

void Sprite::setTexture(Texture2D* texture) {
    setTextureWithoutRect(texture);
    setTextureRect(texture ? Rect(Point(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize) {
    // The zero offset clears what a trimmed frame shown earlier may have left behind.
    showRegion(rectInPoints, rotated, untrimmedSize, {});
}

void Sprite::showRegion(const Rect& rectInPoints, bool rotated, const Size& untrimmedSize,
                        const Point& offset) {
    rect_ = rectInPoints;
    rotated_ = rotated;
    frameOffset_ = offset;
    frame_ = nullptr;
    quadDirty_ = true;
    // Both sides must be positive; otherwise the content size falls back to the region's own size.
    const bool trimmed = untrimmedSize.width > 0.0f && untrimmedSize.height > 0.0f;
    setContentSize(trimmed ? untrimmedSize : rectInPoints.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // The frame passed in may be the one already shown, held by frame_ alone. The calls below
    // clear frame_, which would then destroy it while its rectangle is still being read.
    const RefPtr<SpriteFrame> keep(frame);
    const float scale =
        frame->getTexture() ? frame->getTexture()->getPixelsPerPoint() : getContentScaleFactor();
    const Rect& pixels = frame->getRectInPixels();
    setTextureWithoutRect(frame->getTexture());
    // Frames are in pixels, the sprite in points: at 2 pixels per point, a 64x32 region at (128,0)
    // becomes 32x16 at (64,0).
    showRegion(Rect(pixels.origin / scale, pixels.size / scale), frame->isRotated(),
               frame->getOriginalSize(), frame->getOffset());
    // Has to come last, because showRegion() clears frame_.
    frame_ = frame;
}

SpriteFrame* Sprite::displayFrame() {
    if (!frame_ && texture_) {
        const float scale = texture_->getPixelsPerPoint();
        // Converts the region back to pixels and keeps the new frame, so repeated calls return the
        // same object until the texture or region changes. Without a texture the result is null.
        frame_ = SpriteFrame::create(texture_.get(), Rect(rect_.origin * scale, rect_.size * scale),
                                     rotated_, frameOffset_, getContentSize());
    }
    return frame_.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame_.get() == frame;
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ != flip) {
        flipX_ = flip;
        quadDirty_ = true;
    }
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ != flip) {
        flipY_ = flip;
        quadDirty_ = true;
    }
}

// Touches the colours alone, so the quad need not be marked stale for a change of tint or opacity.
void Sprite::updateColor() {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& vertex : quad_) {
        vertex.color = color;
    }
}

const Vertex* Sprite::getQuad() const {
    if (quadDirty_) {
        updateQuad();
    }
    return quad_;
}

void Sprite::updateQuad() const {
    quadDirty_ = false;
    // Where the trimmed picture sits inside the untrimmed content rectangle.
    const Size& content = getContentSize();
    // A flip mirrors the trim offset as well as the texels. With content 100 wide, a region 60
    // wide and offset 10, the picture spans 30 to 90; flipped, it spans 10 to 70.
    Point offset = frameOffset_;
    if (flipX_) {
        offset.x = -offset.x;
    }
    if (flipY_) {
        offset.y = -offset.y;
    }
    const float left = (content.width - rect_.size.width) / 2.0f + offset.x;
    const float bottom = (content.height - rect_.size.height) / 2.0f + offset.y;
    const float right = left + rect_.size.width;
    const float top = bottom + rect_.size.height;
    quad_[0].x = left, quad_[0].y = bottom;
    quad_[1].x = right, quad_[1].y = bottom;
    quad_[2].x = left, quad_[2].y = top;
    quad_[3].x = right, quad_[3].y = top;

    // The corner positions are already set. Texture coordinates stay as they were, since a zero
    // size would be divided by below.
    if (!texture_ || texture_->getPixelsWide() <= 0 || texture_->getPixelsHigh() <= 0) {
        return;
    }
    // Texture coordinates of the upright picture's corners, v downwards from the top row.
    const float scale = texture_->getPixelsPerPoint();
    const float texWidth = static_cast<float>(texture_->getPixelsWide());
    const float texHeight = static_cast<float>(texture_->getPixelsHigh());
    const float x0 = rect_.origin.x * scale / texWidth;
    const float y0 = rect_.origin.y * scale / texHeight;
    struct UV {
        float u, v;
    };
    UV bottomLeft, bottomRight, topLeft, topRight;
    if (rotated_) {
        // Turned clockwise in the sheet: the picture's left edge runs along the region's top.
        const float x1 = x0 + rect_.size.height * scale / texWidth;
        const float y1 = y0 + rect_.size.width * scale / texHeight;
        bottomLeft = {x0, y0};
        bottomRight = {x0, y1};
        topLeft = {x1, y0};
        topRight = {x1, y1};
    } else {
        const float x1 = x0 + rect_.size.width * scale / texWidth;
        const float y1 = y0 + rect_.size.height * scale / texHeight;
        bottomLeft = {x0, y1};
        bottomRight = {x1, y1};
        topLeft = {x0, y0};
        topRight = {x1, y0};
    }
    // Swapping texture coordinates rather than positions keeps the corner order that getQuad()
    // promises. Both flips together amount to a half turn.
    if (flipX_) {
        std::swap(bottomLeft, bottomRight);
        std::swap(topLeft, topRight);
    }
    if (flipY_) {
        std::swap(bottomLeft, topLeft);
        std::swap(bottomRight, topRight);
    }
    const UV corners[4] = {bottomLeft, bottomRight, topLeft, topRight};
    for (int i = 0; i < 4; ++i) {
        quad_[i].u = corners[i].u;
        quad_[i].v = corners[i].v;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_) {
        return;
    }
    const Vertex* local = getQuad();
    // Works on a copy, because the cached quad must stay in the sprite's own points for the next
    // frame.
    Vertex world[4] = {local[0], local[1], local[2], local[3]};
    if (transform.a == 1.0f && transform.b == 0.0f && transform.c == 0.0f && transform.d == 1.0f) {
        // Neither turned nor scaled, as most sprites are: a shift, which gives the same corners
        // as the full map with a third of the arithmetic.
        for (Vertex& corner : world) {
            corner.x += transform.tx;
            corner.y += transform.ty;
        }
    } else {
        for (Vertex& corner : world) {
            const Point p = transform.apply(Point(corner.x, corner.y));
            corner.x = p.x;
            corner.y = p.y;
        }
    }
    renderer.drawQuads(texture_.get(), world, 1, blend_);
}

}  // namespace engine
