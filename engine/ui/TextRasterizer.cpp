/*
 * Keeps the one installed rasterizer as a plain pointer that setCurrent replaces, null at first.
 */
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {
TextRasterizer* installed = nullptr;
}

TextRasterizer* TextRasterizer::current() {
    return installed;
}

void TextRasterizer::setCurrent(TextRasterizer* rasterizer) {
    installed = rasterizer;
}

}  // namespace engine
