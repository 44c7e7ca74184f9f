/*
 * Builds an atlas label that shortens its numbers. Text set on it passes through SHFormattedLabel,
 * which keeps the raw number and hands the shortened form to the atlas label for drawing.
 */
#include "ui/label/SHLabelAtlasFormated.h"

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
    setMaxLength(maxLength);
    setRemainder(remainder);
    // The atlas label's init ends in the virtual setString, which returns at once here because the
    // empty text equals the still empty raw string. The real text follows only when the cells are
    // ready.
    if (!SHLabelAtlas::initWithString("", charMap, imageFile, cellWidth, cellHeight)) {
        return false;
    }
    setString(text);
    return true;
}

}  // namespace SHUI
