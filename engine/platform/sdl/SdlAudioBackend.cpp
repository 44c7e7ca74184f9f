/*
 * Plays effects and music through SDL_mixer. Sounds are loaded on first use and kept by file name
 * until they are unloaded or the back end is destroyed. Effects are addressed by the caller's id,
 * while the mixer knows only channels, which it reuses. Two tables bridge this, one from id to
 * channel and one from channel to its latest id, and an effect counts as alive only while both
 * agree and the channel is active.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Maps 0 to 1 onto the mixer's range of 0 to 128, so 0.5 becomes 64.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// Returns null when there is no usable audio, after undoing the steps that had succeeded. Missing
// MP3 support is only logged, as other formats can still play.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(Options options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("SdlAudioBackend: no audio: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning(std::string("SdlAudioBackend: MP3 files will not play: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("SdlAudioBackend: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (options.channels < 1) {
        options.channels = 1;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(options)));
}

SdlAudioBackend::SdlAudioBackend(Options options)
    : options_(std::move(options)),
      channelOwners_(static_cast<std::size_t>(Mix_AllocateChannels(options_.channels)), 0u) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the sounds are freed, and they are freed while the device is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [file, track] : tracks_) {
        Mix_FreeMusic(track);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::resolve(const std::string& file) const {
    return options_.resolve ? options_.resolve(file) : file;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logWarning("SdlAudioBackend: cannot load the effect " + path + ": " + Mix_GetError());
        return nullptr;
    }
    // The key is the name as asked for, not the resolved path. A failed load is not stored, so the
    // next request tries again.
    chunks_.emplace(file, chunk);
    return chunk;
}

Mix_Music* SdlAudioBackend::musicFor(const std::string& file) {
    auto found = tracks_.find(file);
    if (found != tracks_.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    Mix_Music* track = Mix_LoadMUS(path.c_str());
    if (!track) {
        logWarning("SdlAudioBackend: cannot load the music " + path + ": " + Mix_GetError());
        return nullptr;
    }
    tracks_.emplace(file, track);
    return track;
}

void SdlAudioBackend::preloadEffect(const std::string& file) {
    chunkFor(file);
}

void SdlAudioBackend::unloadEffect(const std::string& file) {
    auto found = chunks_.find(file);
    if (found == chunks_.end()) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channelOwners_.size()); ++channel) {
        // The mixer reports the chunk a channel last played, even a finished one; halting an idle
        // channel does no harm.
        if (Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& file, bool loop) {
    // Clears out ended effects here, so the table of ids does not grow with each sound played.
    forgetFinishedEffects();
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) {
        return;
    }
    // The first -1 asks for any free channel; the last argument counts repeats, where -1 means
    // endless and 0 means play once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        logInfo("SdlAudioBackend: every channel is busy; " + file + " is not played");
        return;
    }
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    effectChannels_[id] = channel;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    auto found = effectChannels_.find(id);
    if (found == effectChannels_.end()) {
        return -1;
    }
    const int channel = found->second;
    // If effect 7 ends on channel 2 and effect 9 takes that channel, the owner is 9 and a lookup
    // of 7 gives -1. Without this check, stopping 7 would silence 9. A paused channel still counts
    // as playing to the mixer, so paused effects are found.
    if (channelOwners_[static_cast<std::size_t>(channel)] != id || Mix_Playing(channel) == 0) {
        return -1;
    }
    return channel;
}

void SdlAudioBackend::forgetFinishedEffects() {
    for (auto it = effectChannels_.begin(); it != effectChannels_.end();) {
        // Erasing returns the next iterator, which keeps the walk valid.
        it = channelOf(it->first) < 0 ? effectChannels_.erase(it) : std::next(it);
    }
}

void SdlAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
    effectChannels_.erase(id);
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    // The channel owners may keep old ids, because a lookup starts from this table.
    effectChannels_.clear();
}

SdlAudioBackend::EffectState SdlAudioBackend::getEffectState(unsigned id) const {
    const int channel = channelOf(id);
    if (channel < 0) {
        return EffectState::Stopped;
    }
    return Mix_Paused(channel) ? EffectState::Paused : EffectState::Playing;
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    Mix_MasterVolume(toMixerVolume(volume));
}

void SdlAudioBackend::preloadBackgroundMusic(const std::string& file) {
    musicFor(file);
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* track = musicFor(file);
    if (!track) {
        // Music that was already playing must not go on in place of the track that failed to load.
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
        logWarning("SdlAudioBackend: cannot play " + file + ": " + Mix_GetError());
    }
}

void SdlAudioBackend::stopBackgroundMusic() {
    Mix_HaltMusic();
}

void SdlAudioBackend::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
    // The mixer also reports paused music as playing, so the pause is checked separately.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

}  // namespace engine
