/*
 * Lays text out as a single row of equal cells, each byte of the string taking one place.
 * setString sizes the quads, has updateAtlasValues fill in positions and texture coordinates, then
 * tints them through updateColor. draw transforms a copy of the quads and sends them to the
 * renderer in one call, so the stored ones stay in the label's own points.
 */
#include "engine/ui/LabelAtlas.h"

#include "engine/core/ContentScale.h"
#include "engine/ui/TextureSource.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               unsigned itemWidth, unsigned itemHeight, unsigned char startChar) {
    return createWithTexture(text, TextureSource::load(charMapFile), itemWidth, itemHeight,
                             startChar);
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture,
                                          unsigned itemWidth, unsigned itemHeight,
                                          unsigned char startChar) {
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, texture, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, unsigned itemWidth,
                                unsigned itemHeight, unsigned char startChar) {
    if (!texture || itemWidth == 0 || itemHeight == 0) {
        return false;
    }
    const float scale = getContentScaleFactor();
    const auto cellWide = static_cast<unsigned>(static_cast<float>(itemWidth) * scale);
    const auto cellHigh = static_cast<unsigned>(static_cast<float>(itemHeight) * scale);
    // A non-zero size in points can still truncate to no pixels, as 1 point does at a scale of
    // 0.5, and the divisions below need at least 1.
    if (cellWide == 0 || cellHigh == 0) {
        return false;
    }
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Whole cells only: an image 100 pixels wide with 32-pixel cells has 3 per row, and the last 4
    // pixels are ignored.
    itemsPerRow_ = static_cast<unsigned>(texture->getPixelsWide()) / cellWide;
    itemsPerColumn_ = static_cast<unsigned>(texture->getPixelsHigh()) / cellHigh;
    // A subclass's setString may rely on state its own initialiser sets after this one; the
    // text is shown through the plain path here.
    text_.clear();
    // With text_ emptied, the early return cannot trigger for non-empty text, so initialising
    // again with the same string still rebuilds the quads for the new texture and cell size.
    // updateAtlasValues is still called virtually, so a subclass's override does run here.
    LabelAtlas::setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_ && quads_.size() == 4 * text.size()) {
        return;
    }
    text_ = text;
    quads_.assign(4 * text.size(), Vertex{});
    updateAtlasValues();
    // Has to come after updateAtlasValues, because clearQuad resets the colour of its vertices
    // along with their positions.
    updateColor();
    setContentSize({static_cast<float>(text.size() * itemWidth_), static_cast<float>(itemHeight_)});
}

void LabelAtlas::updateAtlasValues() {
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Without the cast, bytes above 127 would be negative where char is signed and would fall
        // below any start character. With start character '0' (48), '7' (55) shows cell 7 and a
        // space (32) is left empty.
        const auto code = static_cast<unsigned char>(text_[i]);
        if (code < startChar_) {
            clearQuad(i);
        } else {
            setQuadForCell(i, static_cast<unsigned>(code - startChar_));
        }
    }
}

void LabelAtlas::clearQuad(std::size_t i) {
    if (4 * i + 4 > quads_.size()) {
        return;
    }
    for (std::size_t c = 0; c < 4; ++c) {
        quads_[4 * i + c] = Vertex{};
    }
}

void LabelAtlas::setQuadForCell(std::size_t i, unsigned k) {
    if (4 * i + 4 > quads_.size()) {
        return;
    }
    // Also protects the remainder and division below from a zero row length, which happens when
    // the image is narrower than one cell.
    if (itemsPerRow_ == 0 || k >= itemsPerRow_ * itemsPerColumn_) {
        clearQuad(i);
        return;
    }
    const float scale = getContentScaleFactor();
    const float texWide = static_cast<float>(texture_->getPixelsWide());
    const float texHigh = static_cast<float>(texture_->getPixelsHigh());
    const float cellWide = static_cast<float>(itemWidth_) * scale;
    const float cellHigh = static_cast<float>(itemHeight_) * scale;
    // In a 256 by 128 image with 32-pixel cells there are 8 per row, so cell 11 is column 3 of row
    // 1: u0 is 3 * 32 / 256 = 0.375 and v0 is 1 * 32 / 128 = 0.25.
    const float u0 = static_cast<float>(k % itemsPerRow_) * cellWide / texWide;
    const float v0 = static_cast<float>(k / itemsPerRow_) * cellHigh / texHigh;
    const float u1 = u0 + cellWide / texWide;
    const float v1 = v0 + cellHigh / texHigh;
    const float left = static_cast<float>(i * itemWidth_);
    const float right = left + static_cast<float>(itemWidth_);
    const float top = static_cast<float>(itemHeight_);
    Vertex* quad = &quads_[4 * i];
    // Carried over so that refilling a quad outside setString keeps the label's tint.
    const Color4B color = quad[0].color;
    // Texture v grows down the image while y grows up the label, so the bottom vertices take v1
    // and the top ones v0.
    quad[0] = {left, 0.0f, color, u0, v1};
    quad[1] = {right, 0.0f, color, u1, v1};
    quad[2] = {left, top, color, u0, v0};
    quad[3] = {right, top, color, u1, v0};
}

void LabelAtlas::updateColor() {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& vertex : quads_) {
        vertex.color = color;
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    if (quads_.empty()) {
        return;
    }
    // Transforming quads_ in place would move the text further on each frame. The copy is a member
    // so that its storage is reused between draws.
    drawn_ = quads_;
    for (Vertex& vertex : drawn_) {
        const Point p = transform.apply(Point(vertex.x, vertex.y));
        vertex.x = p.x;
        vertex.y = p.y;
    }
    renderer.drawQuads(texture_.get(), drawn_.data(), drawn_.size() / 4, BlendMode::Normal);
}

}  // namespace engine
