#include "ui/label/SHLabelAtlasFormated.h"

#include "support/format/SHFormatter.h"

namespace SHUI {

SHLabelAtlasFormated* SHLabelAtlasFormated::create(const std::string& text,
                                                   const std::string& charMap,
                                                   const std::string& imageFile, unsigned maxLength,
                                                   unsigned remainder, unsigned cellWidth,
                                                   unsigned cellHeight) {
    auto* label = new SHLabelAtlasFormated();
    if (!label->initWithString(text, charMap, imageFile, maxLength, remainder, cellWidth,
                               cellHeight)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool SHLabelAtlasFormated::initWithString(const std::string& text, const std::string& charMap,
                                          const std::string& imageFile, unsigned maxLength,
                                          unsigned remainder, unsigned cellWidth,
                                          unsigned cellHeight) {
    // The format is known before the first text is shown, so that it is shown formatted.
    maxLength_ = maxLength;
    remainder_ = remainder;
    if (!SHLabelAtlas::initWithString("", charMap, imageFile, cellWidth, cellHeight)) {
        return false;
    }
    setString(text);
    return true;
}

void SHLabelAtlasFormated::setString(const std::string& text) {
    if (text == rawString_) {
        return;
    }
    rawString_ = text;
    setDisplayString(text);
}

void SHLabelAtlasFormated::setDisplayString(const std::string& text) {
    if (getDisplayedString() == text) {
        return;
    }
    SHLabelAtlas::setString(
        maxLength_ == 0 ? text
                        : SHSupports::SHFormatter::formatDigitalsWithMaxLength(
                              text, static_cast<int>(maxLength_), static_cast<int>(remainder_)));
}

}  // namespace SHUI
