/*
 * Plays short tones through the SDL audio backend on SDL's dummy driver and checks the states it
 * reports. The fixture opens a backend for each test, with a resolver that turns bare file names
 * into paths of the test fixtures; open() can be called again with other options. Effects are
 * addressed by ids the caller picks, while there is one music track at a time without an id.
 * Playback runs in real time, so tests that need a sound to end poll for it with eventually(). The
 * last test moves the backend into an AudioEngine and reads that engine's journal.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "tests/engine/PlatformFixtures.h"

namespace engine {
namespace {

using State = SdlAudioBackend::EffectState;

// Waits for sound that SDL's dummy driver plays in real time; the tones are a quarter second.
bool eventually(const std::function<bool()>& condition) {
    // Five seconds is a generous limit for a quarter-second tone, so a slow machine does not fail
    // the test, while a sound that never ends still does. The steady clock is not moved by changes
    // to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more look after the deadline, for a condition that came true during the last sleep.
    return condition();
}

class PlatformAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open(SdlAudioBackend::Options());
    }
    void open(SdlAudioBackend::Options options) {
        // The old backend goes before the new one is made, because SDL_mixer keeps its device and
        // channels for the whole process and two backends would share them.
        backend_.reset();
        // Replaces whatever resolver the caller passed, so tests can name files without a path.
        options.resolve = [](const std::string& file) { return testing::platformFixture(file); };
        backend_ = SdlAudioBackend::create(std::move(options));
        ASSERT_NE(backend_, nullptr);
    }
    std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(PlatformAudio, EffectsOfEitherFormatPlayOnceOrLoopUntilStoppedById) {
    for (const char* file : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(file);
        backend_->playEffect(1, file, false);
        backend_->playEffect(2, file, true);
        EXPECT_EQ(backend_->getEffectState(1), State::Playing);
        EXPECT_EQ(backend_->getEffectState(2), State::Playing);
        EXPECT_TRUE(eventually([&] { return backend_->getEffectState(1) == State::Stopped; }));
        // Both effects started together from the same file, so when the first has ended the second
        // has also reached its end and is looping. The ids 1 and 2 are used again for the next
        // file, after both have stopped.
        EXPECT_EQ(backend_->getEffectState(2), State::Playing);

        backend_->pauseEffect(2);
        EXPECT_EQ(backend_->getEffectState(2), State::Paused);
        backend_->resumeEffect(2);
        EXPECT_EQ(backend_->getEffectState(2), State::Playing);
        backend_->stopEffect(2);
        EXPECT_EQ(backend_->getEffectState(2), State::Stopped);
    }
}

TEST_F(PlatformAudio, AnOldIdNeverStopsTheEffectThatTookItsChannel) {
    SdlAudioBackend::Options oneChannel;
    // With a single channel the second effect has to take the one the first has left, which is the
    // case where an id could be confused with a channel.
    oneChannel.channels = 1;
    open(oneChannel);
    backend_->playEffect(1, "tone.wav", true);
    backend_->stopEffect(1);
    backend_->playEffect(2, "tone.wav", true);
    // Id 1 is out of date here. If it still led to the channel, this would stop effect 2, and the
    // next line would pause it.
    backend_->stopEffect(1);
    backend_->pauseEffect(1);
    EXPECT_EQ(backend_->getEffectState(2), State::Playing);

    // With the one channel busy a further effect is dropped, not swapped in.
    backend_->playEffect(3, "tone.mp3", false);
    // Stopped is also the answer for an effect that never got a channel.
    EXPECT_EQ(backend_->getEffectState(3), State::Stopped);
    EXPECT_EQ(backend_->getEffectState(2), State::Playing);

    backend_->unloadEffect("tone.wav");
    // Unloading also stops effects that still play the sound, so no channel goes on using samples
    // that have been given up.
    EXPECT_EQ(backend_->getEffectState(2), State::Stopped);
    backend_->playEffect(4, "tone.wav", false);  // loads it again
    EXPECT_EQ(backend_->getEffectState(4), State::Playing);
    backend_->stopAllEffects();
    EXPECT_EQ(backend_->getEffectState(4), State::Stopped);
}

TEST_F(PlatformAudio, MusicPlaysOnceOrLoopsAndPausesAndResumes) {
    for (const char* file : {"tone.mp3", "tone.wav"}) {
        SCOPED_TRACE(file);
        backend_->preloadBackgroundMusic(file);
        backend_->playBackgroundMusic(file, false);
        EXPECT_TRUE(backend_->isBackgroundMusicPlaying());
        EXPECT_TRUE(eventually([&] { return !backend_->isBackgroundMusicPlaying(); }));

        backend_->playBackgroundMusic(file, true);
        // 400 ms is well over the 250 ms of the tone, so music still playing after this must have
        // started again.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the tone's end
        EXPECT_TRUE(backend_->isBackgroundMusicPlaying());
        backend_->pauseBackgroundMusic();
        EXPECT_FALSE(backend_->isBackgroundMusicPlaying());
        backend_->resumeBackgroundMusic();
        EXPECT_TRUE(backend_->isBackgroundMusicPlaying());
        backend_->stopBackgroundMusic();
        EXPECT_FALSE(backend_->isBackgroundMusicPlaying());
    }
}

TEST_F(PlatformAudio, VolumesReachTheMixer) {
    backend_->setEffectsVolume(0.5f);
    backend_->setBackgroundMusicVolume(0.25f);
    // SDL_mixer counts volume from 0 to 128, so 0.5 is 64 and 0.25 is 32. An argument of -1 asks
    // for the value without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    backend_->setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

TEST_F(PlatformAudio, MissingOrBrokenFilesAreLoggedAndPlayNothing) {
    LogCapture log;
    backend_->playEffect(1, "no-such.wav", false);
    backend_->preloadEffect("PlatformFixtures.h");
    // This track loops, so it cannot have ended by itself; if no music plays below, the failed
    // request for the next file stopped it.
    backend_->playBackgroundMusic("tone.mp3", true);
    backend_->playBackgroundMusic("no-such.mp3", true);
    EXPECT_EQ(backend_->getEffectState(1), State::Stopped);
    EXPECT_FALSE(backend_->isBackgroundMusicPlaying());  // the old track stops too
    EXPECT_TRUE(log.contains("no-such.wav"));
    EXPECT_TRUE(log.contains("no-such.mp3"));
}

TEST_F(PlatformAudio, TheAudioEngineJournalsEveryCallItPassesOn) {
    AudioEngine engine;
    // Taken before the move, which leaves backend_ empty. The pointer is good while the engine
    // owns the backend, that is until setBackend(nullptr) at the end.
    SdlAudioBackend* backend = backend_.get();
    engine.setBackend(std::move(backend_));
    engine.setEffectsVolume(0.5f);
    const unsigned id = engine.playEffect("tone.wav", true);
    EXPECT_EQ(backend->getEffectState(id), State::Playing);
    engine.stopEffect(id);
    EXPECT_EQ(backend->getEffectState(id), State::Stopped);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    // The volume, play and stop calls make one entry each, in call order, so index 1 is the
    // playEffect. Its last field is 1.0 although the effects volume was set to 0.5; that setting
    // shows up in the mixer's master volume instead.
    ASSERT_EQ(engine.journal().size(), 3u);
    EXPECT_EQ(engine.journal()[1], (AudioJournalEntry{"playEffect", "tone.wav", id, 1.0f}));
    engine.setBackend(nullptr);
}

}  // namespace
}  // namespace engine
