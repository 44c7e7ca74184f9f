#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace engine {

class Image;

// Textures shared by name, so that every sprite of one picture uses one texture. Textures from
// files are keyed by their full path; the caller chooses the key for textures made from images
// (downloaded pictures are keyed by a digest of their address). Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The cached texture of the file, or a new one decoded from it; null (logged) when the file
    // is missing or not a picture. A file that could not be decoded is not tried, or logged,
    // again until removeAllTextures.
    Texture2D* addImage(const std::string& fileName);
    // The texture already under key, or a new one made from the image and kept under key.
    Texture2D* addImage(Image* image, const std::string& key);
    // Looks the key up as given, then as a file name resolved to its full path.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Lets go of every texture's device copy, so that the renderer builds new ones from the
    // pixels kept in memory: what a lost render device needs.
    void reloadAllTextures();

    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string existingKeyFor(const std::string& key) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> undecodable_;
};

}  // namespace engine
