/*
 * Builds a font label that shortens its numbers. A count on it also arrives through setString at
 * each step, so the raw number moves along with the drawn one.
 */
#include "ui/label/SHLabelTTFFormated.h"

namespace SHUI {

SHLabelTTFFormated* SHLabelTTFFormated::create(const std::string& text, const std::string& fontName,
                                               float fontSize, const engine::Size& dimensions,
                                               engine::TextHAlignment hAlignment,
                                               engine::TextVAlignment vAlignment,
                                               unsigned maxLength, unsigned remainder) {
    auto* label = new SHLabelTTFFormated();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment,
                               maxLength, remainder)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool SHLabelTTFFormated::initWithString(const std::string& text, const std::string& fontName,
                                        float fontSize, const engine::Size& dimensions,
                                        engine::TextHAlignment hAlignment,
                                        engine::TextVAlignment vAlignment, unsigned maxLength,
                                        unsigned remainder) {
    // The format is known before the first text is shown, so that it is shown formatted.
    setMaxLength(maxLength);
    setRemainder(remainder);
    // Passing the empty text makes the setString call inside this init a no-op, since the raw
    // string is still empty too. Passing the real text here would work through the same virtual
    // call, but the value is set once, below.
    if (!SHLabelTTF::initWithString("", fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        return false;
    }
    // Keeps the raw number, then shortens it and draws the result.
    setString(text);
    return true;
}

}  // namespace SHUI
