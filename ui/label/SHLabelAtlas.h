#pragma once

#include <string>

#include "engine/ui/LabelAtlas.h"

namespace SHUI {

// A character-atlas label with a free character map: the image's cells hold the map's
// characters in order, left to right then top to bottom. Like SHLabelTTF it keeps the value the
// program set apart from what it draws.
class SHLabelAtlas : public engine::LabelAtlas {
public:
    static constexpr int tagAction = 1;

    // A cell size of 0 is derived from the image: its width shared by the map's characters, its
    // height. Null when the image cannot be loaded or the map is empty.
    static SHLabelAtlas* create(const std::string& text, const std::string& charMap,
                                const std::string& imageFile, unsigned cellWidth = 0,
                                unsigned cellHeight = 0);
    bool initWithString(const std::string& text, const std::string& charMap,
                        const std::string& imageFile, unsigned cellWidth, unsigned cellHeight);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return string_; }
    virtual void setString(const std::string& text, float seconds);
    virtual void setDisplayString(const std::string& text);
    const std::string& getDisplayedString() const { return engine::LabelAtlas::getString(); }

    const std::string& getCharMap() const { return charMap_; }
    // Displayed characters × cell width, and the cell height, in points.
    float width() const;
    float height() const;

protected:
    void updateAtlasValues() override;
    virtual const std::string& countedValue() const { return string_; }
    virtual void setCountedValue(const std::string& text) { string_ = text; }

private:
    std::string string_;
    std::string charMap_;
};

}  // namespace SHUI
