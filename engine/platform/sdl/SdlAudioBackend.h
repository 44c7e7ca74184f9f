#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer: effects on mixing channels, one music track. WAV, MP3 and whatever
// else the mixer decodes play both ways. Decoded effects and tracks are kept until unloaded or
// the back end goes, so a preloaded sound starts without touching the disk.
class SdlAudioBackend : public AudioBackend {
public:
    // Turns the name the game uses into a path to open (the resource search).
    using PathResolver = std::function<std::string(const std::string& file)>;

    struct Options {
        // Effects heard at once; one more is dropped rather than cutting one off.
        int channels = 32;
        int frequency = 44100;
        PathResolver resolve;
    };

    // Opens the audio device; null when there is none (the reason is logged) so that the game
    // falls back to the silent back end.
    static std::unique_ptr<SdlAudioBackend> create(Options options);
    static std::unique_ptr<SdlAudioBackend> create() { return create(Options()); }
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void playEffect(unsigned id, const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    enum class EffectState { Stopped, Playing, Paused };
    EffectState getEffectState(unsigned id) const;

private:
    explicit SdlAudioBackend(Options options);

    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    std::string resolve(const std::string& file) const;
    // The channel still playing this effect, or -1 once it has ended or its channel has been
    // given to a later effect.
    int channelOf(unsigned id) const;
    void forgetFinishedEffects();

    Options options_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<unsigned, int> effectChannels_;
    // The effect id each channel was last given.
    std::vector<unsigned> channelOwners_;
};

}  // namespace engine
