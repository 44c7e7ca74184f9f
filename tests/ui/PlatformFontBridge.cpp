/*
 * Turns text into RGBA pixels through the engine's SDL font rasterizer, behind an interface made
 * of standard types. The factory builds the rasterizer and hands it to SdlBridge, which then owns
 * it; draw() packs its arguments into a TextStyle and passes the pixels and their size back
 * through the output parameters.
 */
#include "tests/ui/PlatformFontBridge.h"

#include "engine/platform/sdl/SdlFontRasterizer.h"

namespace SHUI {
namespace {

class SdlBridge : public PlatformFontBridge {
public:
    explicit SdlBridge(std::unique_ptr<engine::SdlFontRasterizer> fonts)
        : fonts_(std::move(fonts)) {}

    bool draw(const std::string& text, const std::string& fontName, float fontSize, float boxWidth,
              float boxHeight, int hAlignment, int vAlignment, std::vector<std::uint8_t>& rgba,
              int& width, int& height) override {
        engine::TextStyle style;
        style.fontName = fontName;
        style.fontSize = fontSize;
        style.dimensions = {boxWidth, boxHeight};
        // The casts are right only while the engine numbers its alignments 0, 1, 2 in the order
        // the header gives.
        style.horizontalAlignment = static_cast<engine::TextHAlignment>(hAlignment);
        style.verticalAlignment = static_cast<engine::TextVAlignment>(vAlignment);
        engine::RasterizedText drawn;
        // On failure the caller's rgba, width and height stay untouched.
        if (!fonts_->rasterize(text, style, drawn)) {
            return false;
        }
        rgba = std::move(drawn.rgba);
        width = drawn.width;
        height = drawn.height;
        return true;
    }

private:
    std::unique_ptr<engine::SdlFontRasterizer> fonts_;
};

}  // namespace

std::unique_ptr<PlatformFontBridge> PlatformFontBridge::create(const std::string& resourceDir) {
    auto fonts = engine::SdlFontRasterizer::create({resourceDir});
    if (!fonts) {
        return nullptr;
    }
    return std::make_unique<SdlBridge>(std::move(fonts));
}

}  // namespace SHUI
