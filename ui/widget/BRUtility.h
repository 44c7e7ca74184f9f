#pragma once

#include <string>

#include "ui/dialog/KZDialogDelegate.h"
#include "ui/label/QBImageLabelSprite.h"

// The game-side shortcuts for the standard alert, the activity view and the game's digit
// glyphs.
class BRUtility {
public:
    // A KZDialog shown at once at the front of the dialog queue.
    static void alert(const char* title, const std::string& message, unsigned buttons,
                      KZDialogDelegate* delegate);
    // An activity view on the running scene; an invisible one still blocks touches. Nothing
    // happens without a running scene.
    static void showActivity(bool modal, const std::string& text, bool visible);
    // Takes the running scene's activity view away; nothing when there is none.
    static void hideActivity();
    // The coin shop in a fresh dialog at the front of the dialog queue. The shop is a game
    // screen, so this is defined with it in the game library.
    static void popShop();

    // Digits "z%d.png", and "L", "V" and "-" for level captions.
    static QBImageLabelSprite* font_level();
    // Digits "z%d.png" and "$".
    static QBImageLabelSprite* font_Coin();

    static constexpr int kActivityTag = 216;
    static constexpr int kActivityZOrder = 1001;
};
