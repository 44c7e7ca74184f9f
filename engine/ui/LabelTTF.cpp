/*
 * Keeps a string and its style, has them drawn into a texture, and shows that texture as a sprite.
 * Each setter compares, stores and calls rasterize, which gets pixels from the current
 * TextRasterizer and hands the finished texture to Sprite. visit repeats that work when the
 * screen's scale has changed, before anything is drawn, and draw then shifts upright text onto
 * whole screen pixels.
 */
#include "engine/ui/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/ContentScale.h"
#include "engine/core/Director.h"

namespace engine {

LabelTTF* LabelTTF::create() {
    return create("", "Helvetica", 12.0f);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    if (!Sprite::init()) {
        return false;
    }
    text_ = text;
    style_ = {fontName, fontSize, dimensions, hAlignment, vAlignment};
    // rasterize does nothing until this is set, so a setter called earlier only stores its value,
    // which this initialiser then overwrites.
    initialised_ = true;
    // Failure here does not fail the initialiser: a label whose text cannot be drawn still exists,
    // without a texture, and a later change of text or style tries again.
    rasterize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        rasterize();
    }
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName != style_.fontName) {
        style_.fontName = fontName;
        rasterize();
    }
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize != style_.fontSize) {
        style_.fontSize = fontSize;
        rasterize();
    }
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (!(dimensions == style_.dimensions)) {
        style_.dimensions = dimensions;
        rasterize();
    }
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != style_.horizontalAlignment) {
        style_.horizontalAlignment = alignment;
        rasterize();
    }
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != style_.verticalAlignment) {
        style_.verticalAlignment = alignment;
        rasterize();
    }
}

float LabelTTF::pixelsPerPoint() {
    // At least the art's scale, and as many pixels as a point covers on screen: up to a 4K
    // screen's, beyond which a boxed label's texture would grow to hundreds of megabytes.
    constexpr float kMostPixelsPerPoint = 8.0f;
    // With a content scale of 1, a view scale of 2.5 gives 2.5 and one of 12 gives 8. With a
    // content scale of 2, a view scale of 0.5 gives 2. The cap applies to the view scale alone, so
    // a larger content scale would still win.
    return std::max(getContentScaleFactor(),
                    std::min(Director::getInstance().getViewScale(), kMostPixelsPerPoint));
}

void LabelTTF::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // The window changed size or went full screen: draw the text again for its new pixels.
    if (rasterizedScale_ > 0.0f && rasterizedScale_ != pixelsPerPoint()) {
        // Empty text and failed attempts leave the scale at 0 and never get here, so a label that
        // cannot be drawn is not retried, with a warning, on every frame.
        rasterize();
    }
    Sprite::visit(renderer, parentTransform);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform) {
    // Rotated or skewed text has no edges along the pixel grid to line up, so it is drawn where it
    // falls.
    if (!getTexture() || transform.b != 0.0f || transform.c != 0.0f) {
        Sprite::draw(renderer, transform);
        return;
    }
    // Upright text lands on whole screen pixels: a texture placed half a pixel off is sampled
    // unevenly, and nearest-texel renderers then double some glyph columns and drop others.
    const Director& director = Director::getInstance();
    // The top-left corner decides the shift for the whole label: if it falls at (10.4, 20.7) on
    // screen it moves to (10, 21), and the other corners move by the same amount.
    const Vertex& topLeft = getQuad()[2];
    const Point corner = transform.apply(Point(topLeft.x, topLeft.y));
    const Point onScreen = director.convertToUI(corner);
    const Point snapped =
        director.convertToGL(Point(std::round(onScreen.x), std::round(onScreen.y)));
    AffineTransform aligned = transform;
    // Only the translation changes, in a local copy, so the rounding never builds up from frame to
    // frame and the text keeps its size.
    aligned.tx += snapped.x - corner.x;
    aligned.ty += snapped.y - corner.y;
    Sprite::draw(renderer, aligned);
}

namespace {
std::uint64_t rasterizations = 0;
}

std::uint64_t LabelTTF::getRasterizationCount() {
    return rasterizations;
}

void LabelTTF::rasterize() {
    if (!initialised_) {
        return;
    }
    const Size box = style_.dimensions;
    Texture2D* texture = nullptr;
    TextRasterizer* rasterizer = TextRasterizer::current();
    // Cleared first, so that every path that ends without a texture leaves it at 0.
    rasterizedScale_ = 0.0f;
    if (!text_.empty() && rasterizer) {
        const float scale = pixelsPerPoint();
        TextStyle pixels = style_;
        // Scaled in a copy, so the getters keep returning points. At scale 2, a 12-point font in a
        // 100 by 20 box is requested as 24 in 200 by 40; a zero box stays zero and keeps its
        // meaning.
        pixels.fontSize = style_.fontSize * scale;
        pixels.dimensions = box * scale;
        RasterizedText drawn;
        // Counted before the attempt, so failures are included.
        ++rasterizations;
        if (rasterizer->rasterize(text_, pixels, drawn)) {
            texture = Texture2D::createWithPixels(std::move(drawn.rgba), drawn.width, drawn.height);
        }
        if (texture) {
            // Has to be set before the content size is read below, so that a 200-pixel texture at
            // scale 2 measures 100 points.
            texture->setPixelsPerPoint(scale);
            rasterizedScale_ = scale;
        } else {
            logWarning("LabelTTF: cannot draw \"" + text_ + "\" in font \"" + style_.fontName +
                       "\"");
        }
    } else if (!text_.empty()) {
        // Shared by all labels, so the warning is logged once per run.
        static bool warned = false;
        if (!warned) {
            warned = true;
            logWarning("LabelTTF: no text rasterizer installed; labels show nothing");
        }
    }
    // Also runs with null, so the old picture does not stay up when the new text is empty or
    // fails.
    setTexture(texture);
    // The box holds its size whatever the text, so layouts do not move with it.
    if (box.width > 0.0f && box.height > 0.0f) {
        // A box with a zero side skips this and keeps the size that setTexture left.
        setTextureRect(texture ? Rect(Point(), texture->getContentSize()) : Rect(), false, box);
    }
}

}  // namespace engine
