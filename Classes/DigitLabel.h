#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Node.h"

// A number drawn with one picture per digit, named by a pattern with "%d" for the digit
// ("gold_%d.png"). Glyphs sit side by side on their bottom edges, spacing points apart, and
// the label is as large as the row. The game's image-glyph label will take its place.
class DigitLabel : public engine::Node {
public:
    static DigitLabel* create(const std::string& glyphPattern);

    // Characters other than digits are skipped.
    void setTextWithSpace(const std::string& text, float spacing);
    const std::string& getText() const { return text_; }

private:
    DigitLabel() = default;
    void init(const std::string& glyphPattern);

    std::string pattern_;
    std::string text_;
};
