#pragma once

#include <SDL.h>

#include "engine/core/MessageBox.h"

namespace engine {

// Message boxes as the desktop's own dialogs, over the game's window when there is one; the box
// is logged and journalled either way. While a dialog is up, SIGINT and SIGTERM still end the
// program, and a quit already asked for shows no dialog at all.
class SdlMessageBoxBackend : public MessageBoxBackend {
public:
    // The window is not owned and must outlive the back end; null shows free-standing dialogs.
    explicit SdlMessageBoxBackend(SDL_Window* parent = nullptr) : parent_(parent) {}

    void show(const std::string& message, const std::string& title) override;

private:
    SDL_Window* parent_;
};

}  // namespace engine
