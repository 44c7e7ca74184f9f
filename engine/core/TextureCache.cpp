/*
 * Maps each key to one shared texture and holds a reference that keeps it alive until it is
 * removed. Loading by file name resolves the full path, tries the cached textures, then the set of
 * files that failed before, and only then decodes the file and stores it through the image
 * overload. Lookup and removal by key share one resolving step, so both accept a short file name
 * as well as the exact key.
 */
#include "engine/core/TextureCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"

namespace engine {
namespace {

std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) {
        instance().reset(new TextureCache());
    }
    return instance().get();
}

// Textures held elsewhere outlive the cache. A later getInstance starts a new, empty one, so
// pointers to the old cache must not be kept.
void TextureCache::destroyInstance() {
    instance().reset();
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        logError("texture " + fileName + " not loaded: no such file");
        return nullptr;
    }
    if (const auto it = textures_.find(path); it != textures_.end()) {
        return it->second.get();
    }
    // Asked after the textures, so that a picture stored under this path by the image overload is
    // still found although the file itself failed.
    if (undecodable_.count(path)) {
        return nullptr;
    }
    Image image;
    if (!image.initWithImageFile(path)) {
        undecodable_.insert(path);
        return nullptr;
    }
    return addImage(&image, path);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    // The key comes before the image: a key in use gives its texture even when the image is null,
    // and a different image passed under it is ignored.
    if (const auto it = textures_.find(key); it != textures_.end()) {
        return it->second.get();
    }
    if (!image || image->getData().empty() || key.empty()) {
        logError("texture " + key + " not made: " + (key.empty() ? "no key" : "no picture"));
        return nullptr;
    }
    Texture2D* texture =
        Texture2D::createWithPixels(image->getData(), image->getWidth(), image->getHeight());
    if (texture) {
        textures_.emplace(key, texture);
    }
    return texture;
}

// Only a relative key that names an existing file is resolved. The empty string means not found.
std::string TextureCache::existingKeyFor(const std::string& key) const {
    if (textures_.count(key)) {
        return key;
    }
    if (!FileUtils::isAbsolutePath(key) && FileUtils::getInstance()->isFileExist(key)) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(key);
        if (textures_.count(path)) {
            return path;
        }
    }
    return {};
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const std::string found = existingKeyFor(key);
    return found.empty() ? nullptr : textures_.at(found).get();
}

// Searches by pointer, because a texture does not know its key.
void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string found = existingKeyFor(key);
    if (!found.empty()) {
        textures_.erase(found);
    }
}

// A count of 1 is the cache's own reference. A texture whose autorelease is still outstanding
// counts as held and stays until a later call.
void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    undecodable_.clear();
}

// The texture objects and their ids stay the same, so pointers held by sprites remain valid.
void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) {
        texture->resetBackendHandle();
    }
}

}  // namespace engine
