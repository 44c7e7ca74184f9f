/*
 * Combines SHFormattedLabel's shortening with the font label and adds construction that takes the
 * format along with the font.
 */
#pragma once

#include "ui/label/SHFormattedLabel.h"
#include "ui/label/SHLabelTTF.h"

namespace SHUI {

// A font label for numbers shortened to fit, as SHFormattedLabel tells.
class SHLabelTTFFormated : public SHFormattedLabel<SHLabelTTF> {
public:
    // Unlike SHLabelTTF::create, this has no default size or alignment. Null when the engine's
    // font label cannot be initialised; a maxLength of 0 leaves the text unshortened.
    static SHLabelTTFFormated* create(const std::string& text, const std::string& fontName,
                                      float fontSize, const engine::Size& dimensions,
                                      engine::TextHAlignment hAlignment,
                                      engine::TextVAlignment vAlignment, unsigned maxLength,
                                      unsigned remainder);
    // Sets the format first, then the font, then the text.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                        engine::TextVAlignment vAlignment, unsigned maxLength, unsigned remainder);

private:
    using SHLabelTTF::initWithString;
};

}  // namespace SHUI
