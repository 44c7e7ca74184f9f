#pragma once

#include "engine/core/AudioBackend.h"

namespace engine {

// Plays nothing; keeps only whether a track would be playing, so that game code asking about
// the music behaves as it would with sound.
class HeadlessAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void playEffect(unsigned, const std::string&, bool) override {}
    void stopEffect(unsigned) override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_; }
    void setBackgroundMusicVolume(float) override {}

private:
    bool hasTrack_ = false;
    bool playing_ = false;
};

}  // namespace engine
