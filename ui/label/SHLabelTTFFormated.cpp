#include "ui/label/SHLabelTTFFormated.h"

#include "support/format/SHFormatter.h"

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
    maxLength_ = maxLength;
    remainder_ = remainder;
    if (!SHLabelTTF::initWithString("", fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        return false;
    }
    setString(text);
    return true;
}

void SHLabelTTFFormated::setString(const std::string& text) {
    if (text == rawString_) {
        return;
    }
    rawString_ = text;
    setDisplayString(text);
}

void SHLabelTTFFormated::setDisplayString(const std::string& text) {
    if (getDisplayedString() == text) {
        return;
    }
    SHLabelTTF::setString(
        maxLength_ == 0 ? text
                        : SHSupports::SHFormatter::formatDigitalsWithMaxLength(
                              text, static_cast<int>(maxLength_), static_cast<int>(remainder_)));
}

}  // namespace SHUI
