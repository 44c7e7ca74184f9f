#pragma once

#include <string>

#include "engine/ui/LabelAtlas.h"
#include "ui/label/SHCountingLabel.h"
#include "ui/label/SHLabelAtlasFromTo.h"

namespace SHUI {

// A character-atlas label with a free character map: the image's cells hold the map's
// characters in order, left to right then top to bottom. Like SHLabelTTF it keeps the value the
// program set apart from what it draws.
class SHLabelAtlas : public SHCountingLabel<engine::LabelAtlas, SHLabelAtlasFromTo> {
public:
    // A cell size of 0 is derived from the image: its width shared by the map's characters, its
    // height. Null when the image cannot be loaded or the map is empty.
    static SHLabelAtlas* create(const std::string& text, const std::string& charMap,
                                const std::string& imageFile, unsigned cellWidth = 0,
                                unsigned cellHeight = 0);
    bool initWithString(const std::string& text, const std::string& charMap,
                        const std::string& imageFile, unsigned cellWidth, unsigned cellHeight);

    virtual void setDisplayString(const std::string& text);

    const std::string& getCharMap() const { return charMap_; }
    // Displayed characters × cell width, and the cell height, in points.
    float width() const;
    float height() const;

protected:
    void updateAtlasValues() override;

private:
    std::string charMap_;
};

}  // namespace SHUI
