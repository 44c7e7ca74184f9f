#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Text drawn with a system font through the installed text rasterizer. The text is drawn into
// a texture once and again only when the text or its style changes; colour and opacity tint
// the texture like any sprite's. Text is drawn at the screen's pixels per point (at least the
// content scale factor's), and again when that changes, and upright labels are placed on whole
// pixels, so text stays sharp in any window. The
// content size is the box size when one is given, else the
// drawn text's size.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // A zero box size means "as large as the text".
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.horizontalAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.verticalAlignment; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // Texts drawn into textures since the program started, by every label: the frame
    // statistics count them, as a label whose text changes every frame costs a texture a frame.
    static std::uint64_t getRasterizationCount();
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    static float pixelsPerPoint();
    void rasterize();

    std::string text_;
    // In points; scaled to pixels for the rasterizer.
    TextStyle style_;
    bool initialised_ = false;
    // The pixels per point of the texture shown; 0 while no text is drawn.
    float rasterizedScale_ = 0.0f;
};

}  // namespace engine
