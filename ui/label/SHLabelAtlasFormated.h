/*
 * Combines SHFormattedLabel's shortening with the atlas label and adds construction that takes the
 * format along with the image.
 */
#pragma once

#include "ui/label/SHFormattedLabel.h"
#include "ui/label/SHLabelAtlas.h"

namespace SHUI {

// An atlas label for numbers shortened to fit, as SHFormattedLabel tells.
class SHLabelAtlasFormated : public SHFormattedLabel<SHLabelAtlas> {
public:
    // Null in the same cases as SHLabelAtlas::create, and a cell size of 0 is derived in the same
    // way.
    static SHLabelAtlasFormated* create(const std::string& text, const std::string& charMap,
                                        const std::string& imageFile, unsigned maxLength,
                                        unsigned remainder, unsigned cellWidth = 0,
                                        unsigned cellHeight = 0);
    // The private using-declaration below keeps callers of this class from the overload that takes
    // no format.
    bool initWithString(const std::string& text, const std::string& charMap,
                        const std::string& imageFile, unsigned maxLength, unsigned remainder,
                        unsigned cellWidth, unsigned cellHeight);

private:
    using SHLabelAtlas::initWithString;
};

}  // namespace SHUI
