/*
 * Turns a UTF-8 text and a style into a block of RGBA pixels holding white glyphs. rasterize()
 * opens the fonts, decodes the text, splits it into paragraphs, wraps each into lines and shapes
 * each line into runs of one font, then measures everything before it creates the canvas and
 * draws. wrap() measures with the same shape() that prepares the runs for drawing, so a line that
 * fitted keeps its width. The font pointers in Fonts and Run are borrowed from the library and are
 * used only within one rasterize() call.
 */
#include "engine/platform/sdl/SdlFontRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

bool isSpace(char32_t c) {
    // U+3000 is the full-width space of CJK text.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Spaces left at a line's end would count in its width and shift centred or right-aligned text to
// the left.
std::u32string trimEnd(std::u32string text) {
    while (!text.empty() && isSpace(text.back())) {
        text.pop_back();
    }
    return text;
}

// Closing punctuation, small kana and the like, which a line may not start with: a line break
// before a full stop would leave it alone on the next line.
bool staysWithWhatPrecedes(char32_t c) {
    static constexpr std::u32string_view kNeverFirst =
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\u30FB\u30FC\u2026\u2025"
        U"\uFF09\u300D\u300F\u3011\u3009\u300B\u3015\uFF3D\uFF5D\u301F"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u309D\u309E\u30FD\u30FE\u3005!?.,:;)]}%";
    return kNeverFirst.find(c) != std::u32string_view::npos;
}

// Opening brackets, which a line may not end with.
bool staysWithWhatFollows(char32_t c) {
    static constexpr std::u32string_view kNeverLast =
        U"\uFF08\u300C\u300E\u3010\u3008\u300A\u3014\uFF3B\uFF5B\u301D([{";
    return kNeverLast.find(c) != std::u32string_view::npos;
}

// Pieces a line may end after: a word with its following spaces, or one CJK character with the
// punctuation that must share its line.
std::vector<std::u32string> breakablePieces(const std::u32string& paragraph) {
    std::vector<std::u32string> pieces;
    std::u32string piece;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = paragraph[i];
        // Breaks before c, when a space run has just ended or c may stand on its own: "ab cd"
        // gives "ab " and "cd". A space never starts a piece here, so it stays with the word
        // before it.
        if (!piece.empty() && !isSpace(c) && (isSpace(piece.back()) || breaksAnywhere(c)) &&
            !staysWithWhatPrecedes(c) && !staysWithWhatFollows(piece.back())) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
        piece.push_back(c);
        const bool lastOrSpaceNext = i + 1 == paragraph.size() || isSpace(paragraph[i + 1]);
        // Breaks after c, so that a Latin word following a CJK character starts its own piece.
        // With U+65E5 U+672C U+3002 the first character is a piece, while the second waits for the
        // full stop and shares its piece.
        if (breaksAnywhere(c) && !lastOrSpaceNext && !staysWithWhatFollows(c) &&
            !staysWithWhatPrecedes(paragraph[i + 1])) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<std::u32string> paragraphsOf(const std::u32string& text) {
    // Starting with one paragraph makes "a\n" give "a" and an empty one, so a trailing newline
    // still takes a line.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            paragraphs.emplace_back();
        } else if (c != U'\r') {
            paragraphs.back().push_back(c);
        }
    }
    return paragraphs;
}

int toPixels(float size) {
    // Negative sizes become 0, which for a box dimension means no limit.
    return std::max(0, static_cast<int>(std::lround(size)));
}

}  // namespace

std::unique_ptr<SdlFontRasterizer> SdlFontRasterizer::create(
    std::vector<std::string> resourceDirs) {
    if (TTF_Init() != 0) {
        logError(std::string("SdlFontRasterizer: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. An object exists only after
    // TTF_Init succeeded, which keeps the destructor's TTF_Quit paired with it.
    return std::unique_ptr<SdlFontRasterizer>(new SdlFontRasterizer(std::move(resourceDirs)));
}

SdlFontRasterizer::SdlFontRasterizer(std::vector<std::string> resourceDirs)
    : library_(std::make_unique<SdlFontLibrary>(std::move(resourceDirs))) {}

SdlFontRasterizer::~SdlFontRasterizer() {
    // The library closes its fonts while SDL_ttf is still running; left to member destruction,
    // that would come after TTF_Quit.
    library_.reset();
    TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Fonts::fontFor(char32_t c) const {
    if (TTF_GlyphIsProvided32(main, c)) {
        return main;
    }
    for (TTF_Font* fallback : fallbacks) {
        if (TTF_GlyphIsProvided32(fallback, c)) {
            return fallback;
        }
    }
    // No font has the character, so the main font draws its own sign for a missing glyph.
    return main;
}

SdlFontRasterizer::Line SdlFontRasterizer::shape(const std::u32string& text,
                                                 const Fonts& fonts) const {
    Line line;
    std::size_t start = 0;
    while (start < text.size()) {
        TTF_Font* font = fonts.fontFor(text[start]);
        // The first character is taken whatever font it got, so each pass moves forward.
        std::size_t end = start + 1;
        // Spaces stay with the run they are in, so that a fallback run is not cut by each space.
        while (end < text.size() && (isSpace(text[end]) || fonts.fontFor(text[end]) == font)) {
            ++end;
        }
        Run run{encodeUtf8(text.substr(start, end - start)), font, 0};
        int height = 0;
        TTF_SizeUTF8(font, run.utf8.c_str(), &run.width, &height);
        line.width += run.width;
        line.runs.push_back(std::move(run));
        start = end;
    }
    return line;
}

std::vector<std::u32string> SdlFontRasterizer::wrap(const std::u32string& paragraph,
                                                    const Fonts& fonts, int maxWidth) const {
    if (maxWidth <= 0) {
        return {paragraph};
    }
    // Trailing spaces do not count: "word " fits wherever "word" does.
    auto fits = [&](const std::u32string& text) {
        return shape(trimEnd(text), fonts).width <= maxWidth;
    };
    std::vector<std::u32string> lines;
    std::u32string line;
    for (const std::u32string& piece : breakablePieces(paragraph)) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        // The piece did not fit behind the line, so the line is finished and the piece starts a
        // new one. If it fits there whole, the loop below merely copies it, and the next piece may
        // still join it.
        if (!line.empty()) {
            lines.push_back(trimEnd(line));
            line.clear();
        }
        // A piece wider than the box on its own is broken between characters.
        for (char32_t c : piece) {
            // An empty line accepts its character even when that is wider than the box, so no
            // empty lines are produced for it.
            if (!line.empty() && !isSpace(c) && !fits(line + c)) {
                lines.push_back(trimEnd(line));
                line.clear();
            }
            line.push_back(c);
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its height as one line.
    lines.push_back(trimEnd(line));
    return lines;
}

bool SdlFontRasterizer::rasterize(const std::string& utf8Text, const TextStyle& style,
                                  RasterizedText& out) {
    if (utf8Text.empty()) {
        return false;
    }
    // This has to come before the first open(): closing later would leave the pointers in fonts
    // dangling.
    library_->closeAllIfCrowded();
    const int pixelSize = std::max(1, toPixels(style.fontSize));
    Fonts fonts{library_->open(library_->pathFor(style.fontName), pixelSize), {}};
    for (const std::string& path : library_->fallbackPaths()) {
        if (TTF_Font* fallback = library_->open(path, pixelSize)) {
            fonts.fallbacks.push_back(fallback);
        }
    }
    // Fallbacks alone are not enough, since fontFor() and the line metrics below use the main font
    // unconditionally.
    if (!fonts.main) {
        logError("SdlFontRasterizer: no font for \"" + style.fontName + "\"");
        return false;
    }
    const int boxWidth = toPixels(style.dimensions.width);
    const int boxHeight = toPixels(style.dimensions.height);

    std::vector<Line> lines;
    for (const std::u32string& paragraph : paragraphsOf(decodeUtf8(utf8Text))) {
        for (const std::u32string& text : wrap(paragraph, fonts, boxWidth)) {
            lines.push_back(shape(text, fonts));
        }
    }
    // Every line shares one ascent and one line skip, the largest among the main font and the
    // fonts really used. A fallback that drew nothing does not spread the lines.
    int ascent = TTF_FontAscent(fonts.main);
    int lineSkip = TTF_FontLineSkip(fonts.main);
    int widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
        for (const Run& run : line.runs) {
            ascent = std::max(ascent, TTF_FontAscent(run.font));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(run.font));
        }
    }
    const int textHeight = lineSkip * static_cast<int>(lines.size());
    // A box dimension wins over the text's own size, and at least one pixel is kept so that text
    // without visible glyphs still gets a surface.
    const int width = std::max(1, boxWidth > 0 ? boxWidth : widest);
    const int height = std::max(1, boxHeight > 0 ? boxHeight : textHeight);

    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        logError(std::string("SdlFontRasterizer: no surface: ") + SDL_GetError());
        return false;
    }
    // White under zero alpha, so that blending glyph edges onto it keeps them white.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = 0;
    if (style.verticalAlignment == TextVAlignment::Center) {
        // Goes negative when the text is taller than the box: 60 pixels of text in a box of 40
        // start at -10, and the blit clips 10 at each end.
        top = (height - textHeight) / 2;
    } else if (style.verticalAlignment == TextVAlignment::Bottom) {
        top = height - textHeight;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = 0;
        if (style.horizontalAlignment == TextHAlignment::Center) {
            x = (width - line.width) / 2;
        } else if (style.horizontalAlignment == TextHAlignment::Right) {
            x = width - line.width;
        }
        // Runs of different fonts meet on this baseline. With top 0, line skip 24 and ascent 18,
        // the second line's baseline is 42, and a run whose font has ascent 15 is placed at 27.
        const int baseline = top + static_cast<int>(i) * lineSkip + ascent;
        for (const Run& run : line.runs) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
            if (glyphs) {
                SDL_Rect place{x, baseline - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
                // Blending keeps a glyph surface's transparent pixels from wiping out a neighbour
                // it overlaps.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyphs, nullptr, canvas, &place);
                SDL_FreeSurface(glyphs);
            }
            // Advances by the measured width even when nothing was rendered, so later runs stay
            // where the alignment put them.
            x += run.width;
        }
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The surface's rows may be padded to its pitch, while the result is packed at width * 4 bytes
    // a row, so rows are copied one by one.
    for (int row = 0; row < height; ++row) {
        const auto* source = static_cast<const std::uint8_t*>(canvas->pixels) + row * canvas->pitch;
        std::copy(source, source + width * 4,
                  rgba.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
    }
    SDL_FreeSurface(canvas);
    // The output is touched only here, so a call that returns false leaves it as it was.
    out.rgba = std::move(rgba);
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace engine
