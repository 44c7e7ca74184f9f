#include "ui/scroll/SHScreenDpi.h"

#include <SDL.h>

float SHScreenDpi::get() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return kBaseline;
    }
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) {
        return kBaseline;
    }
    return diagonal;
}
