/*
 * Builds buttons and menus out of picture files, moves menu items back onto the screen, and stores
 * an integer on a node for a click handler to read later. The functions keep no state of their
 * own. A normal picture that fails to load gives a null button, which menuAtOrigin skips, so a
 * screen can still be put together without it.
 */
#include "Classes/UI/KZScreenParts.h"

#include <algorithm>
#include <vector>

#include "engine/base/Number.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "support/locale/SHLanguages.h"
#include "ui/widget/SHSpriteFile.h"

namespace KZScreenParts {

namespace {

// How far a span must move to lie inside [0, extent]; one longer than that is moved to start at 0.
float shiftInto(float low, float high, float extent) {
    // The low edge wins: a span starting below 0 is moved to 0 even if its high end then passes
    // extent. Otherwise, for 300 to 340 in an extent of 320, the result is max(-300, min(0, -20))
    // = -20, so the span ends at 320.
    if (low < 0.0f) {
        return -low;
    }
    return std::max(-low, std::min(0.0f, extent - high));
}

}  // namespace

void playClick() {
    engine::AudioEngine::getInstance().playEffect(kButtonEffect);
}

std::string localised(const std::string& fileName) {
    return SHLanguages::curLanguages()->valueForFile(fileName);
}

engine::MenuItemSprite* button(const std::string& normal, const std::string& pressed,
                               engine::MenuItem::Callback callback, const std::string& disabled) {
    engine::Sprite* up = SHSpriteFile::create(normal);
    if (!up) {
        return nullptr;
    }
    // A named picture that fails to load is passed on as null, just as an empty name is; only the
    // normal picture is required.
    engine::Sprite* down = pressed.empty() ? nullptr : SHSpriteFile::create(pressed);
    engine::Sprite* off = disabled.empty() ? nullptr : SHSpriteFile::create(disabled);
    return engine::MenuItemSprite::create(up, down, off, std::move(callback));
}

engine::MenuItemSprite* localisedButton(const std::string& normal, const std::string& pressed,
                                        engine::MenuItem::Callback callback,
                                        const std::string& disabled) {
    // Empty names skip the lookup so that button() still sees them as empty and makes no sprite
    // for that state.
    return button(localised(normal), pressed.empty() ? pressed : localised(pressed),
                  std::move(callback), disabled.empty() ? disabled : localised(disabled));
}

bool setNormalPicture(engine::MenuItemSprite* item, const std::string& fileName) {
    engine::Sprite* picture = SHSpriteFile::create(fileName);
    if (!item || !picture) {
        return false;
    }
    item->setNormalImage(picture);
    return true;
}

bool setSelectedPicture(engine::MenuItemSprite* item, const std::string& fileName) {
    engine::Sprite* picture = SHSpriteFile::create(fileName);
    if (!item || !picture) {
        return false;
    }
    item->setSelectedImage(picture);
    return true;
}

engine::Menu* menuAtOrigin(std::initializer_list<engine::MenuItem*> items) {
    std::vector<engine::MenuItem*> present;
    for (engine::MenuItem* item : items) {
        if (item) {
            present.push_back(item);
        }
    }
    engine::Menu* menu = engine::Menu::createWithItems(present);
    menu->setPosition(0.0f, 0.0f);
    return menu;
}

void keepInsideScreen(engine::MenuItem* item, const engine::Node& board,
                      const engine::Size& screen) {
    // Position minus anchor offset is the board's lower left corner at scale 1, whatever its scale
    // is now.
    const engine::Point corner = board.getPosition() - board.getAnchorPointInPoints();
    const engine::Rect box = item->boundingBox();
    item->setPosition(
        item->getPosition() +
        engine::Point(
            shiftInto(corner.x + box.getMinX(), corner.x + box.getMaxX(), screen.width),
            shiftInto(corner.y + box.getMinY(), corner.y + box.getMaxY(), screen.height)));
}

void tagWithIndex(engine::Node* node, int index) {
    node->setUserObject(engine::Integer::create(index));
}

// A null sender, one that is not a Node, or a user object that is not an Integer fails a cast and
// ends in -1.
int taggedIndex(const engine::Ref* sender) {
    const auto* node = dynamic_cast<const engine::Node*>(sender);
    const auto* index =
        node ? dynamic_cast<const engine::Integer*>(node->getUserObject()) : nullptr;
    return index ? static_cast<int>(index->getValue()) : -1;
}

}  // namespace KZScreenParts
