#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A sprite button whose pictures are image files, loaded through the texture source.
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal image cannot be loaded; an empty or unloadable selected or disabled
    // name leaves that state showing the normal picture.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback = {});
    bool initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disabledImage, Callback callback);

    // Replace one state's picture by another image file; false when it cannot be loaded.
    bool setNormalImageFile(const std::string& fileName);
    bool setSelectedImageFile(const std::string& fileName);
    bool setDisabledImageFile(const std::string& fileName);
};

}  // namespace engine
