#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FontRasterizer.h"
#include "engine/platform/sdl/SdlFontLibrary.h"

namespace engine {

// Draws labels with SDL2_ttf. Each character comes from the label's font when it has the glyph
// and otherwise from the first fallback that has it, so mixed texts are drawn in runs of one font
// each. Lines break at newlines and, with a box width, between words or between CJK characters; a
// word wider than the box is broken where it must. Text is drawn at the content scale factor's
// pixels per point.
class SdlFontRasterizer : public FontRasterizer {
public:
    // Null when SDL_ttf cannot start (the reason is logged).
    static std::unique_ptr<SdlFontRasterizer> create(std::vector<std::string> resourceDirs);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    Texture2D* rasterize(const std::string& utf8Text, const FontDefinition& font) override;

    const SdlFontLibrary& getLibrary() const { return *library_; }

private:
    explicit SdlFontRasterizer(std::vector<std::string> resourceDirs);

    struct Run {
        std::string utf8;
        TTF_Font* font;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Fonts {
        TTF_Font* main;
        std::vector<TTF_Font*> fallbacks;
        TTF_Font* fontFor(char32_t c) const;
    };

    Line shape(const std::u32string& text, const Fonts& fonts) const;
    std::vector<std::u32string> wrap(const std::u32string& paragraph, const Fonts& fonts,
                                     int maxWidth) const;

    std::unique_ptr<SdlFontLibrary> library_;
};

}  // namespace engine
