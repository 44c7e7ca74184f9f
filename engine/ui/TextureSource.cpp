/*
 * Keeps one installed source as a borrowed pointer, to which the static load and decode pass their
 * requests, logging each failure and returning null.
 */
#include "engine/ui/TextureSource.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
TextureSource* installed = nullptr;
}

TextureSource* TextureSource::current() {
    return installed;
}

void TextureSource::setCurrent(TextureSource* source) {
    installed = source;
}

Texture2D* TextureSource::load(const std::string& fileName) {
    // Without a source the call ends here, so the virtual call below is never made through null.
    if (!installed) {
        logError("TextureSource: no texture source installed to load \"" + fileName + "\"");
        return nullptr;
    }
    Texture2D* texture = installed->textureForFile(fileName);
    if (!texture) {
        logError("TextureSource: cannot load \"" + fileName + "\"");
    }
    return texture;
}

Texture2D* TextureSource::decode(const std::vector<std::uint8_t>& encoded, const std::string& key) {
    if (!installed) {
        logError("TextureSource: no texture source installed to decode an image");
        return nullptr;
    }
    Texture2D* texture = installed->textureForEncodedImage(encoded, key);
    if (!texture) {
        // The key also names the image in the log, as the bytes themselves carry no file name.
        logError("TextureSource: the embedded image \"" + key + "\" cannot be decoded");
    }
    return texture;
}

}  // namespace engine
