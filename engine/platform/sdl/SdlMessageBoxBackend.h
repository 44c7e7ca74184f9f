#pragma once

#include <SDL.h>

#include "engine/core/MessageBox.h"

namespace engine {

// Message boxes as the desktop's own dialogs, over the game's window when there is one. Where
// no dialog can be shown (no display) the box is logged instead; it is in the journal either way.
class SdlMessageBoxBackend : public MessageBoxBackend {
public:
    // The window is not owned and must outlive the back end; null shows free-standing dialogs.
    explicit SdlMessageBoxBackend(SDL_Window* parent = nullptr) : parent_(parent) {}

    void show(const std::string& message, const std::string& title) override;

private:
    SDL_Window* parent_;
};

}  // namespace engine
