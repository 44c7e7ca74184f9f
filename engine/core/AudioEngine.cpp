/*
 * Forwards sound commands to a replaceable back end and keeps a bounded log of them. A command
 * passes through record, which appends to journal_, and then goes to backend_, which is never null
 * because both the constructor and setBackend fall back to a headless one. The engine itself holds
 * the two volumes and the effect id counter, so both carry on unchanged when the back end is
 * swapped.
 */
#include "engine/core/AudioEngine.h"

#include "engine/core/HeadlessAudioBackend.h"

namespace engine {
namespace {

float clampVolume(float volume) {
    // The negated test also catches NaN, for which every comparison is false; written as volume <=
    // 0 it would let NaN through.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<HeadlessAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::setJournalLimit(std::size_t entries) {
    journalLimit_ = entries;
    // trimJournal reads journalLimit_, so the new limit must be stored first. With 0 the whole
    // journal is erased.
    trimJournal();
}

void AudioEngine::trimJournal() {
    if (journal_.size() > journalLimit_) {
        journal_.erase(journal_.begin(),
                       journal_.end() - static_cast<std::ptrdiff_t>(journalLimit_));
    }
}

void AudioEngine::record(const char* call, const std::string& file, unsigned id, float value) {
    if (journalLimit_ == 0) {
        return;
    }
    // Dropping a quarter at a time keeps a long session's journal bounded without moving the
    // whole of it on every sound.
    if (journal_.size() >= journalLimit_ + journalLimit_ / 4) {
        // With a limit of 4096 this runs once 5120 entries are held: it erases 1025, leaving 4095,
        // and the push below brings the journal back to exactly 4096. Limits below 4 have a
        // quarter of zero, so there one entry goes for each new one.
        journal_.erase(
            journal_.begin(),
            journal_.begin() + static_cast<std::ptrdiff_t>(journal_.size() - journalLimit_ + 1));
    }
    journal_.push_back(AudioJournalEntry{call, file, id, value});
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    backend_->preloadEffect(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    backend_->unloadEffect(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    // Unsigned overflow wraps to 0, which is not a valid id, so the counter steps on to 1.
    if (++lastEffectId_ == 0) {
        ++lastEffectId_;
    }
    const unsigned id = lastEffectId_;
    record("playEffect", file, id, loop ? 1.0f : 0.0f);
    backend_->playEffect(id, file, loop);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    backend_->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect", {}, id);
    backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect", {}, id);
    backend_->resumeEffect(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    backend_->stopAllEffects();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    backend_->preloadBackgroundMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file, 0, loop ? 1.0f : 0.0f);
    backend_->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    backend_->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    backend_->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    backend_->resumeBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isBackgroundMusicPlaying();
}

void AudioEngine::setEffectsVolume(float volume) {
    // The clamped value is stored first, so the getter, the journal and the back end agree, and
    // setBackend can pass it on later.
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", {}, 0, effectsVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume", {}, 0, musicVolume_);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

}  // namespace engine
