#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AudioBackend.h"

namespace engine {

// One call the audio engine received: the call's name ("playEffect", ...), the file, the effect
// id, and the value (volume, or 1 for a looped and 0 for a single play). Unused fields stay
// empty or zero.
struct AudioJournalEntry {
    std::string call;
    std::string file;
    unsigned id = 0;
    float value = 0.0f;
    bool operator==(const AudioJournalEntry&) const = default;
};

// Sound effects with ids and one background-music track, main thread only. Every command is
// written to the journal before it goes to the back end, whatever back end is attached; the
// headless default plays nothing. Queries are answered without a journal entry.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Null restores the headless back end. The new back end gets the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Returns an id unique for the engine's lifetime and never 0, for stopEffect and friends.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Both volumes are clamped to 0 ... 1; a value that is not a number counts as 0.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // The newest calls, oldest first: at least the last getJournalLimit() of them, and never
    // more than a quarter above that, so a long session does not grow it without end.
    const std::vector<AudioJournalEntry>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }
    static constexpr std::size_t kDefaultJournalLimit = 4096;
    // 0 keeps no journal at all; a lower limit drops the oldest entries at once.
    void setJournalLimit(std::size_t entries);
    std::size_t getJournalLimit() const { return journalLimit_; }

private:
    void trimJournal();
    void record(const char* call, const std::string& file = {}, unsigned id = 0,
                float value = 0.0f);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioJournalEntry> journal_;
    std::size_t journalLimit_ = kDefaultJournalLimit;
    unsigned lastEffectId_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
