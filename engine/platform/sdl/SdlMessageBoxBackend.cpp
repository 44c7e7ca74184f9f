#include "engine/platform/sdl/SdlMessageBoxBackend.h"

#include "engine/base/Log.h"

namespace engine {

void SdlMessageBoxBackend::show(const std::string& message, const std::string& title) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 parent_) != 0) {
        logWarning("message box \"" + title + "\" (no dialog: " + SDL_GetError() + "): " + message);
    }
}

}  // namespace engine
