#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

// Where the images of an image-glyph label come from.
enum QBImageLabelSpriteFileType {
    QBImageLabelSpriteFileTypeImage = 0,  // image files
    QBImageLabelSpriteFileTypeFrame = 1,  // any other value: frames of the sprite-frame cache
};

// A text spelled as a row of separate pictures, one per character, each mapped to an image by
// mapTextWithImageName. The row assumes glyphs of equal width.
class QBImageLabelSprite : public engine::Node {
public:
    static QBImageLabelSprite* node();

    // A later mapping of the same character replaces the earlier one.
    void mapTextWithImageName(const std::string& key, const std::string& imageName);
    // Rebuilds the row: glyph i at i × (space + its width); the content is as wide as the
    // glyphs together, without the spacing. A character without a picture is left out.
    void setTextWithSpace(const std::string& text, float space, int fileType);

    const std::vector<engine::RefPtr<engine::Sprite>>& getSprites() const { return sprites_; }
    // The text last set, pictures found or not.
    const std::string& getText() const { return text_; }

private:
    engine::Sprite* glyph(char character, int fileType) const;

    std::vector<engine::RefPtr<engine::Sprite>> sprites_;
    std::string text_;
    std::map<std::string, std::string> imageMap_;
};
