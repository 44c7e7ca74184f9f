#include "bridge/desktop/DDExitConfirmation.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/ModalQuitSignals.h"

bool DDExitConfirmation::ask() {
    // A quit already asked for (SDL turns SIGTERM into this event) is the answer.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
        return true;
    }
    enum { kStay = 0, kQuit = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kStay, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuit, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = "Gravelurk";
    box.message = "Do you want to quit the game?";
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int chosen = kStay;
    // The box runs its own event loop; the program must still end when it is told to.
    const engine::ModalQuitSignals quitStillWorks;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine::logWarning(std::string("no exit confirmation can be shown: ") + SDL_GetError());
        return false;
    }
    return chosen == kQuit;
}
