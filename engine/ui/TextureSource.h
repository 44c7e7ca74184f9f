#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Texture2D.h"

namespace engine {

// Where UI nodes get the pictures they name: menu item images, atlas charmaps, streak and
// particle textures. The engine's texture cache installs itself here; tests install a source
// that makes textures in memory. Nodes keep what they get, so a source may hand out shared
// (cached) textures.
class TextureSource {
public:
    virtual ~TextureSource() = default;

    // The installed source, or null; not owned.
    static TextureSource* current();
    static void setCurrent(TextureSource* source);
    // The texture for a file name through the installed source; null (with a logged reason)
    // when there is no source or the file cannot be loaded.
    static Texture2D* load(const std::string& fileName);
    // An encoded image (PNG and the like) held in memory, cached under key when key is not
    // empty; null when there is no source or the bytes are not an image.
    static Texture2D* decode(const std::vector<std::uint8_t>& encoded, const std::string& key);

    // Null when the file cannot be found or decoded.
    virtual Texture2D* textureForFile(const std::string& fileName) = 0;
    virtual Texture2D* textureForEncodedImage(const std::vector<std::uint8_t>& encoded,
                                              const std::string& key) = 0;
};

}  // namespace engine
