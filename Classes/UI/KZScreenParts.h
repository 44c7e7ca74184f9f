#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine

// The pieces every screen of the shell is built from: buttons of picture files, their click,
// and the integer a button carries to say which chapter, level or row it stands for.
namespace KZScreenParts {

inline constexpr const char* kButtonEffect = "ALL_Btn.wav";

void playClick();
// The picture for the player's language (the file itself where there is no localised one).
std::string localised(const std::string& fileName);
// Null when the normal picture cannot be loaded; an empty pressed or disabled name leaves that
// state showing the normal one.
engine::MenuItemSprite* button(const std::string& normal, const std::string& pressed,
                               engine::MenuItem::Callback callback,
                               const std::string& disabled = std::string());
engine::MenuItemSprite* localisedButton(const std::string& normal, const std::string& pressed,
                                        engine::MenuItem::Callback callback,
                                        const std::string& disabled = std::string());
// Replaces one state's picture of a button; false when the file cannot be loaded.
bool setNormalPicture(engine::MenuItemSprite* item, const std::string& fileName);
bool setSelectedPicture(engine::MenuItemSprite* item, const std::string& fileName);
// A menu at (0, 0) holding the items that are not null.
engine::Menu* menuAtOrigin(std::initializer_list<engine::MenuItem*> items);
// Moves an item of a menu at a board's origin just far enough to lie wholly inside the screen,
// with the board where it stands at its own size: on a narrow window a board nearly as wide as
// the screen would push a corner button past the screen's edge. A board that is being scaled in
// as it appears is measured as it will stand.
void keepInsideScreen(engine::MenuItem* item, const engine::Node& board,
                      const engine::Size& screen);

void tagWithIndex(engine::Node* node, int index);
// The index a tagged node carries; -1 without one.
int taggedIndex(const engine::Ref* sender);

}  // namespace KZScreenParts
