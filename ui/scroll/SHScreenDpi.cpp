#include "ui/scroll/SHScreenDpi.h"

#include <SDL.h>

namespace {

// The display under the game's window; the first one when no window has the focus.
int windowDisplay() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) {
        window = SDL_GetMouseFocus();
    }
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return display >= 0 ? display : 0;
}

}  // namespace

float SHScreenDpi::get() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return kBaseline;
    }
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(windowDisplay(), &diagonal, nullptr, nullptr) != 0 ||
        !(diagonal > 0.0f)) {
        return kBaseline;
    }
    return diagonal;
}
