#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"

namespace engine {

// Text drawn from a character-map image: the image is a grid of equal cells, left to right
// then top to bottom, and each character shows one cell. One texture and one quad per
// character; the quads are rebuilt only when the text changes. By default a character's cell
// is its code minus the start character; subclasses with another map override
// updateAtlasValues and fill the quads with setQuadForCell.
class LabelAtlas : public Node {
public:
    // Cell size in points. Null when the image cannot be loaded or a cell is empty.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              unsigned itemWidth, unsigned itemHeight, unsigned char startChar);
    static LabelAtlas* createWithTexture(const std::string& text, Texture2D* texture,
                                         unsigned itemWidth, unsigned itemHeight,
                                         unsigned char startChar);
    bool initWithString(const std::string& text, Texture2D* texture, unsigned itemWidth,
                        unsigned itemHeight, unsigned char startChar);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_.get(); }
    unsigned getItemWidth() const { return itemWidth_; }
    unsigned getItemHeight() const { return itemHeight_; }
    unsigned char getStartChar() const { return startChar_; }
    // Cells in one row and one column of the image.
    unsigned getItemsPerRow() const { return itemsPerRow_; }
    unsigned getItemsPerColumn() const { return itemsPerColumn_; }
    // Four vertices a character (bottom-left, bottom-right, top-left, top-right), in the
    // label's own points.
    const std::vector<Vertex>& getQuads() const { return quads_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    // Fills one quad per character of getString(); quads_ is already sized to it.
    virtual void updateAtlasValues();
    // Quad i shows cell k of the image at the i-th character place; a cell past the image
    // leaves the place empty.
    void setQuadForCell(std::size_t i, unsigned k);
    // Leaves the i-th character place empty.
    void clearQuad(std::size_t i);
    void updateColor() override;

private:
    RefPtr<Texture2D> texture_;
    std::string text_;
    unsigned itemWidth_ = 0;
    unsigned itemHeight_ = 0;
    unsigned char startChar_ = 0;
    unsigned itemsPerRow_ = 0;
    unsigned itemsPerColumn_ = 0;
    std::vector<Vertex> quads_;
    std::vector<Vertex> drawn_;
};

}  // namespace engine
