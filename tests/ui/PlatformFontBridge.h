#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SHUI {

// The platform's SDL fonts behind plain types. The font labels and the platform fonts each name
// their own alignment enumerations, which cannot meet in one file; this seam keeps them apart
// until the engine joins them.
class PlatformFontBridge {
public:
    // Null when SDL_ttf cannot start.
    static std::unique_ptr<PlatformFontBridge> create(const std::string& resourceDir);
    virtual ~PlatformFontBridge() = default;
    // Alignments: 0 left / top, 1 centre, 2 right / bottom. False when nothing was drawn.
    virtual bool draw(const std::string& text, const std::string& fontName, float fontSize,
                      float boxWidth, float boxHeight, int hAlignment, int vAlignment,
                      std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace SHUI
