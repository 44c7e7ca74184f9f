/*
 * Installs the SDL back ends into global slots on construction and empties those slots on
 * destruction. The font and texture slots get plain pointers to this object's own members, while
 * the audio and message box back ends are handed over with their ownership. Two flags record which
 * of these were installed, so the destructor clears only those.
 */
#include "engine/platform/sdl/SdlServices.h"

#include "engine/core/AudioEngine.h"
#include "engine/core/MessageBox.h"
#include "engine/platform/ResourcePath.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlMessageBoxBackend.h"

namespace engine {

SdlServices::SdlServices(const Options& options)
    : fonts_(SdlFontRasterizer::create(options.resourceDirs)) {
    TextRasterizer::setCurrent(fonts_.get());
    TextureSource::setCurrent(&textures_);
    if (options.audio) {
        SdlAudioBackend::Options audio;
        // The directory list is copied into the lambda, so the resolver does not depend on the
        // caller's options staying alive.
        audio.resolve = [dirs = options.resourceDirs](const std::string& file) {
            return findResource(dirs, file);
        };
        if (auto backend = SdlAudioBackend::create(std::move(audio))) {
            AudioEngine::getInstance().setBackend(std::move(backend));
            hasAudio_ = true;
        }
    }
    if (options.messageBoxParent) {
        MessageBox::setBackend(std::make_unique<SdlMessageBoxBackend>(options.messageBoxParent));
        hasMessageBoxes_ = true;
    }
}

SdlServices::~SdlServices() {
    if (hasMessageBoxes_) {
        MessageBox::setBackend(nullptr);
    }
    if (hasAudio_) {
        AudioEngine::getInstance().setBackend(nullptr);
    }
    // Members are destroyed after this body, so both slots are emptied while the objects they
    // point to still exist.
    TextureSource::setCurrent(nullptr);
    TextRasterizer::setCurrent(nullptr);
}

}  // namespace engine
