/*
 * Draws text from an image whose cells follow a character map. Initialising fixes the map and the
 * cell size, after which setString records the value and passes it to the engine label.
 * setDisplayString goes to the engine label directly, so a running count changes the picture
 * without touching the recorded value.
 */
#include "ui/label/SHLabelAtlas.h"

#include "engine/core/TextureCache.h"

namespace SHUI {

SHLabelAtlas* SHLabelAtlas::create(const std::string& text, const std::string& charMap,
                                   const std::string& imageFile, unsigned cellWidth,
                                   unsigned cellHeight) {
    auto* label = new SHLabelAtlas();
    if (!label->initWithString(text, charMap, imageFile, cellWidth, cellHeight)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool SHLabelAtlas::initWithString(const std::string& text, const std::string& charMap,
                                  const std::string& imageFile, unsigned cellWidth,
                                  unsigned cellHeight) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(imageFile);
    if (!texture || charMap.empty()) {
        return false;
    }
    // Stored before the engine label is initialised, because updateAtlasValues falls back to the
    // engine's own mapping while the map is empty.
    charMap_ = charMap;
    const engine::Size size = texture->getContentSize();
    // An image 120 wide with a map of 12 characters gives cells 10 wide, any fraction being
    // dropped. This fits an image that holds the whole map in one row; for several rows the caller
    // must pass the width.
    if (cellWidth == 0) {
        cellWidth = static_cast<unsigned>(size.width) / static_cast<unsigned>(charMap.size());
    }
    if (cellHeight == 0) {
        cellHeight = static_cast<unsigned>(size.height);
    }
    if (!engine::LabelAtlas::initWithString("", texture, cellWidth, cellHeight,
                                            static_cast<unsigned char>(charMap.front()))) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    // The engine label was started empty; the text goes through the virtual setString so that it
    // is recorded as well as drawn.
    setString(text);
    return true;
}

void SHLabelAtlas::setDisplayString(const std::string& text) {
    if (getDisplayedString() != text) {
        engine::LabelAtlas::setString(text);
    }
}

float SHLabelAtlas::width() const {
    return static_cast<float>(getDisplayedString().size() * getItemWidth());
}

float SHLabelAtlas::height() const {
    return static_cast<float>(getItemHeight());
}

void SHLabelAtlas::updateAtlasValues() {
    if (charMap_.empty()) {
        engine::LabelAtlas::updateAtlasValues();
        return;
    }
    const std::string& shown = getDisplayedString();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The position in the map is the cell number: with the map "0123456789," a comma is cell
        // 10. For a character listed twice the first cell is used.
        const std::size_t cell = charMap_.find(shown[i]);
        // A character outside the map leaves its place empty.
        if (cell == std::string::npos) {
            clearQuad(i);
        } else {
            setQuadForCell(i, static_cast<unsigned>(cell));
        }
    }
}

}  // namespace SHUI
