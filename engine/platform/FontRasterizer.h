#pragma once

#include <string>

#include "engine/base/Size.h"

namespace engine {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a label wants its text drawn. Sizes are in points; a zero box width means one line per
// paragraph as wide as it needs, a zero box height as high as the lines need.
struct FontDefinition {
    std::string fontName = "Helvetica";
    float fontSize = 12.0f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Center;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

// Turns text into a picture for a label: white glyphs with coverage in alpha, so that the
// label's colour and opacity tint it through the vertices.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // An autoreleased texture of the text's lines (or of the box), or null for empty text or a
    // font that cannot be found.
    virtual Texture2D* rasterize(const std::string& utf8Text, const FontDefinition& font) = 0;

    // The one labels use; null until a platform sets one up (labels then show no text). Not
    // owned: whoever sets it clears it before it goes.
    static FontRasterizer* getCurrent();
    static void setCurrent(FontRasterizer* rasterizer);
};

}  // namespace engine
