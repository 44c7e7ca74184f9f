#pragma once

#include "engine/ui/TextureSource.h"

namespace engine {

// The UI nodes' pictures from the engine's texture cache: files through the search paths, each
// decoded once, and embedded images kept under their key (decoded afresh when it is empty).
class TextureCacheSource : public TextureSource {
public:
    Texture2D* textureForFile(const std::string& fileName) override;
    Texture2D* textureForEncodedImage(const std::vector<std::uint8_t>& encoded,
                                      const std::string& key) override;
};

}  // namespace engine
