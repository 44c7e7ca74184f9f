#include "tests/ui/PlatformFontBridge.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Texture2D.h"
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
        engine::FontDefinition font;
        font.fontName = fontName;
        font.fontSize = fontSize;
        font.dimensions = {boxWidth, boxHeight};
        font.hAlignment = static_cast<engine::TextHAlignment>(hAlignment);
        font.vAlignment = static_cast<engine::TextVAlignment>(vAlignment);
        const engine::RefPtr<engine::Texture2D> drawn(fonts_->rasterize(text, font));
        if (!drawn) {
            return false;
        }
        rgba = drawn->getPixels();
        width = drawn->getPixelsWide();
        height = drawn->getPixelsHigh();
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
