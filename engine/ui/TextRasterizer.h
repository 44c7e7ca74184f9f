#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// How a font label asks for its text: sizes in pixels of the texture to make.
struct TextStyle {
    std::string fontName;
    float fontSize = 12.0f;
    // 0 × 0: as large as the text. A width alone: lines wrap at it and the height follows.
    Size dimensions;
    TextHAlignment horizontalAlignment = TextHAlignment::Center;
    TextVAlignment verticalAlignment = TextVAlignment::Top;

    bool operator==(const TextStyle& other) const = default;
};

// The drawn text: white glyphs whose alpha is their coverage (so a label's colour tints them),
// rows top to bottom, straight alpha.
struct RasterizedText {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Turns text into pixels for the font labels. The platform's font back end installs one;
// without it, labels keep their box size and show nothing.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // The installed rasterizer, or null; not owned.
    static TextRasterizer* current();
    static void setCurrent(TextRasterizer* rasterizer);

    // Draws UTF-8 text, lines broken at '\n' and, with a box width, wrapped at it. When the
    // style has dimensions the result is exactly that size, the text placed in it by the
    // alignments. Returns false when the font is unknown or nothing can be drawn.
    virtual bool rasterize(const std::string& text, const TextStyle& style,
                           RasterizedText& out) = 0;
};

}  // namespace engine
