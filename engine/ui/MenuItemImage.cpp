/*
 * Turns image file names into sprites and hands them to the sprite button, which owns the pictures
 * and picks the one to show. Creation and the three file setters all load through spriteFromFile,
 * where a null result means there is no picture for that state.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/core/Sprite.h"
#include "engine/ui/TextureSource.h"

namespace engine {
namespace {

Sprite* spriteFromFile(const std::string& fileName) {
    // An empty name means that no picture is wanted, so the texture source is not asked.
    if (fileName.empty()) {
        return nullptr;
    }
    return Sprite::createWithTexture(TextureSource::load(fileName));
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
    return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    auto* item = new MenuItemImage();
    // Fails when the normal sprite is null, because initWithNodes refuses to start without one.
    if (!item->initWithFiles(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                                  const std::string& disabledImage, Callback callback) {
    return initWithNodes(spriteFromFile(normalImage), spriteFromFile(selectedImage),
                         spriteFromFile(disabledImage), std::move(callback));
}

bool MenuItemImage::setNormalImageFile(const std::string& fileName) {
    Sprite* sprite = spriteFromFile(fileName);
    // Needs no null test: setNormalImage ignores null, so a failed load keeps the old picture and
    // size.
    setNormalImage(sprite);
    return sprite != nullptr;
}

bool MenuItemImage::setSelectedImageFile(const std::string& fileName) {
    Sprite* sprite = spriteFromFile(fileName);
    // The test matters here, since setSelectedImage(nullptr) would clear the current picture
    // instead of keeping it.
    if (sprite) {
        setSelectedImage(sprite);
    }
    return sprite != nullptr;
}

bool MenuItemImage::setDisabledImageFile(const std::string& fileName) {
    Sprite* sprite = spriteFromFile(fileName);
    // As for the selected picture, a failed load must not reach the setter as null.
    if (sprite) {
        setDisabledImage(sprite);
    }
    return sprite != nullptr;
}

}  // namespace engine
