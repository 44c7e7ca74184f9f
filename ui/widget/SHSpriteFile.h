#pragma once

#include <string>

#include "engine/core/Sprite.h"

// Sprites of image files, through the texture cache so that every sprite of one file shares one
// texture.
class SHSpriteFile {
public:
    // Autoreleased; null (logged by the texture cache) when the file is missing or not a picture.
    static engine::Sprite* create(const std::string& fileName);
    // The file's texture; null when it cannot be loaded.
    static engine::Texture2D* texture(const std::string& fileName);
};
