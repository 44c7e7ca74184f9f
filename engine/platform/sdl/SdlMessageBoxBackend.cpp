#include "engine/platform/sdl/SdlMessageBoxBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/ModalQuitSignals.h"

namespace engine {

void SdlMessageBoxBackend::show(const std::string& message, const std::string& title) {
    // A quit asked for before the box (SDL turns SIGTERM into this event) is not held up by it.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
        return;
    }
    const ModalQuitSignals quitStillWorks;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 parent_) != 0) {
        logWarning("message box \"" + title + "\" not shown as a dialog: " + SDL_GetError());
    }
}

}  // namespace engine
