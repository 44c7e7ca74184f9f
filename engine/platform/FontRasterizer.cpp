/*
 * Keeps the one current rasterizer in a file-local pointer, which is null until set.
 */
#include "engine/platform/FontRasterizer.h"

namespace engine {
namespace {

FontRasterizer* current = nullptr;

}  // namespace

FontRasterizer* FontRasterizer::getCurrent() {
    return current;
}

void FontRasterizer::setCurrent(FontRasterizer* rasterizer) {
    current = rasterizer;
}

}  // namespace engine
