#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/TextureCacheSource.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"

namespace engine {

// Puts the SDL back ends behind the engine's fronts for as long as it lives: labels draw with
// SDL_ttf, menu items and other UI nodes load their pictures through the texture cache, sounds play
// through SDL_mixer when there is an audio device (silent, still journaled, when not), and message
// boxes become native dialogs over the window when one is given. Restores the headless back ends
// when it goes.
class SdlServices {
public:
    struct Options {
        std::vector<std::string> resourceDirs;
        bool audio = true;
        // Null keeps message boxes in the log and the journal.
        SDL_Window* messageBoxParent = nullptr;
    };

    explicit SdlServices(const Options& options);
    ~SdlServices();
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    bool hasAudio() const { return hasAudio_; }

private:
    std::unique_ptr<SdlFontRasterizer> fonts_;
    TextureCacheSource textures_;
    bool hasAudio_ = false;
    bool hasMessageBoxes_ = false;
};

}  // namespace engine
