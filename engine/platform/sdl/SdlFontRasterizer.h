#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlFontLibrary.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Draws labels with SDL2_ttf. Each character comes from the label's font when it has the glyph
// and otherwise from the first fallback that has it, so mixed texts are drawn in runs of one font
// each. Lines break at newlines and, with a box width, between words or between CJK characters; a
// word wider than the box is broken where it must. Sizes arrive in pixels: the label chooses how
// many pixels a point gets.
class SdlFontRasterizer : public TextRasterizer {
public:
    // Null when SDL_ttf cannot start (the reason is logged).
    static std::unique_ptr<SdlFontRasterizer> create(std::vector<std::string> resourceDirs);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    bool rasterize(const std::string& utf8Text, const TextStyle& style,
                   RasterizedText& out) override;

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
