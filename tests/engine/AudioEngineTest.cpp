/*
 * Drives an audio engine and checks it through its journal, the list of calls it records about
 * itself. The engine runs either without a back end or with a RecordingBackend, which stores what
 * reaches it as the same entry type, so one expected list can check both sides. playEveryCommand
 * issues the commands and returns that list. The later tests read the journal and the getters to
 * check effect ids, volume clamping, the music state, the journal's limit and the shared instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"

namespace engine {
namespace {

using Journal = std::vector<AudioJournalEntry>;

// Writes what it receives in the journal's own shape, so the two can be compared.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(Journal& received) : received_(received) {}

    void preloadEffect(const std::string& file) override { add("preloadEffect", file); }
    void unloadEffect(const std::string& file) override { add("unloadEffect", file); }
    // An entry has one numeric slot, so the loop flag travels in it as 1 or 0. A looping effect
    // with id 2 becomes {"playEffect", file, 2, 1}.
    void playEffect(unsigned id, const std::string& file, bool loop) override {
        add("playEffect", file, id, loop ? 1.0f : 0.0f);
    }
    void stopEffect(unsigned id) override { add("stopEffect", {}, id); }
    void pauseEffect(unsigned id) override { add("pauseEffect", {}, id); }
    void resumeEffect(unsigned id) override { add("resumeEffect", {}, id); }
    void stopAllEffects() override { add("stopAllEffects"); }
    void setEffectsVolume(float volume) override { add("setEffectsVolume", {}, 0, volume); }
    void preloadBackgroundMusic(const std::string& file) override {
        add("preloadBackgroundMusic", file);
    }
    void playBackgroundMusic(const std::string& file, bool loop) override {
        add("playBackgroundMusic", file, 0, loop ? 1.0f : 0.0f);
    }
    void stopBackgroundMusic() override { add("stopBackgroundMusic"); }
    void pauseBackgroundMusic() override { add("pauseBackgroundMusic"); }
    void resumeBackgroundMusic() override { add("resumeBackgroundMusic"); }
    // A fixed answer that records nothing, so a query from the engine adds no entry that the
    // expected list lacks.
    bool isBackgroundMusicPlaying() const override { return true; }
    void setBackgroundMusicVolume(float volume) override {
        add("setBackgroundMusicVolume", {}, 0, volume);
    }

private:
    // Fields a call does not use stay empty or zero, which is what the expected entries hold for
    // them.
    void add(const char* call, const std::string& file = {}, unsigned id = 0, float value = 0) {
        received_.push_back({call, file, id, value});
    }
    // A reference, because the engine takes over the back end through a unique_ptr and the test
    // still has to read the calls.
    Journal& received_;
};

// One use of every command, with what the journal must hold for it.
Journal playEveryCommand(AudioEngine& audio) {
    audio.preloadEffect("coins.wav");
    audio.preloadBackgroundMusic("GameBGMusic_1.mp3");
    // The engine picks the ids, so the expected entries below use the returned values instead of
    // fixed numbers. That lets the function run on an engine that has already played something.
    const unsigned hit = audio.playEffect("hit.wav");
    const unsigned heart = audio.playEffect("will_dead_heart.mp3", true);
    audio.pauseEffect(heart);
    audio.resumeEffect(heart);
    audio.stopEffect(hit);
    audio.stopAllEffects();
    audio.unloadEffect("coins.wav");
    audio.playBackgroundMusic("GameBGMusic_1.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.setEffectsVolume(0.25f);
    audio.setBackgroundMusicVolume(0.0f);
    return Journal{
        {"preloadEffect", "coins.wav", 0, 0},
        {"preloadBackgroundMusic", "GameBGMusic_1.mp3", 0, 0},
        {"playEffect", "hit.wav", hit, 0},
        {"playEffect", "will_dead_heart.mp3", heart, 1},
        {"pauseEffect", "", heart, 0},
        {"resumeEffect", "", heart, 0},
        {"stopEffect", "", hit, 0},
        {"stopAllEffects", "", 0, 0},
        {"unloadEffect", "coins.wav", 0, 0},
        {"playBackgroundMusic", "GameBGMusic_1.mp3", 0, 1},
        {"pauseBackgroundMusic", "", 0, 0},
        {"resumeBackgroundMusic", "", 0, 0},
        {"stopBackgroundMusic", "", 0, 0},
        {"setEffectsVolume", "", 0, 0.25f},
        {"setBackgroundMusicVolume", "", 0, 0},
    };
}

TEST(AudioEngine, JournalsEveryCommandWithEitherBackend) {
    AudioEngine headless;
    // C++ leaves the evaluation order of the two arguments open, so the result is the same in
    // either order only if journal() refers to the live list and not to a copy.
    EXPECT_EQ(headless.journal(), playEveryCommand(headless));
    headless.clearJournal();
    EXPECT_TRUE(headless.journal().empty());

    AudioEngine audio;
    // Only one volume is changed before the back end arrives, so the two calls it receives show
    // one chosen value, 0.5, and one default, 1.0.
    audio.setEffectsVolume(0.5f);
    Journal received;
    audio.setBackend(std::make_unique<RecordingBackend>(received));
    // A new back end starts at the volumes already set.
    EXPECT_EQ(received, (Journal{{"setEffectsVolume", "", 0, 0.5f},
                                 {"setBackgroundMusicVolume", "", 0, 1.0f}}));
    // The two lists differ here: the back end got two volume calls on being attached, while the
    // journal holds the earlier setEffectsVolume. Both must start empty to match the same expected
    // list.
    received.clear();
    audio.clearJournal();
    const Journal expected = playEveryCommand(audio);
    EXPECT_EQ(audio.journal(), expected);
    EXPECT_EQ(received, expected);
}

TEST(AudioEngine, EffectIdsAreUniqueAndNeverZero) {
    AudioEngine audio;
    std::set<unsigned> ids;
    for (int i = 0; i < 1000; ++i) {
        // Alternating two files shows that ids are unique across files and not merely within one.
        ids.insert(audio.playEffect(i % 2 ? "hit.wav" : "miss.wav"));
    }
    // The set drops duplicates, so 1000 elements mean that no id came twice. Zero is excluded
    // because entries without an effect carry it as their id.
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(AudioEngine, ClampsBothVolumes) {
    struct Case {
        float asked;
        float kept;
    };
    // NaN is the awkward row: it compares false with everything, so a clamp built from plain
    // comparisons can let it through. It has to become 0, which also keeps the EXPECT_EQ checks
    // usable, since NaN never equals itself.
    const Case cases[] = {{0.0f, 0.0f},  {0.4f, 0.4f},  {1.0f, 1.0f},         {1.5f, 1.0f},
                          {-0.1f, 0.0f}, {1e30f, 1.0f}, {std::nanf(""), 0.0f}};
    AudioEngine audio;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio.getEffectsVolume(), c.kept);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        // The newest entry comes from the music volume call, so this checks that the journal holds
        // the clamped value: 1.0 when 1.5 was asked for.
        EXPECT_EQ(audio.journal().back().value, c.kept);
    }
}

TEST(AudioEngine, HeadlessMusicStateFollowsTheCalls) {
    AudioEngine audio;
    struct Step {
        std::function<void()> call;
        bool playing;
    };
    // The steps share one engine and build on each other, so their order matters. Resuming works
    // only after a pause: before the first play and after a stop it leaves the music off. A volume
    // of zero still counts as playing.
    const Step steps[] = {
        {[&] { audio.resumeBackgroundMusic(); }, false},
        {[&] { audio.playBackgroundMusic("GameBGMusic_2.mp3", true); }, true},
        {[&] { audio.setBackgroundMusicVolume(0.0f); }, true},
        {[&] { audio.pauseBackgroundMusic(); }, false},
        {[&] { audio.resumeBackgroundMusic(); }, true},
        {[&] { audio.stopBackgroundMusic(); }, false},
        {[&] { audio.resumeBackgroundMusic(); }, false},
        {[&] { audio.playBackgroundMusic("Fail.mp3"); }, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call();
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    }
}

TEST(AudioEngine, TheJournalKeepsTheNewestCallsWithinItsLimitOrNoneWhenOff) {
    AudioEngine audio;
    audio.setJournalLimit(8);
    for (unsigned i = 0; i < 1000; ++i) {
        audio.stopEffect(i + 1);
        // The journal may run a little past its limit, here up to 10 entries for a limit of 8, but
        // must hold the newest 8. While fewer calls have been made, it must hold them all: after
        // the fifth, at least 5.
        ASSERT_LE(audio.journal().size(), 10u) << i;
        ASSERT_GE(audio.journal().size(), std::min(i + 1, 8u)) << i;
        ASSERT_EQ(audio.journal().back().id, i + 1);
    }
    // Oldest first, none missing in between.
    for (std::size_t i = 1; i < audio.journal().size(); ++i) {
        EXPECT_EQ(audio.journal()[i].id, audio.journal()[i - 1].id + 1);
    }
    // Lowering the limit trims at once and exactly, without the slack allowed above, and keeps the
    // newest entries.
    audio.setJournalLimit(3);
    EXPECT_EQ(
        audio.journal(),
        (Journal{{"stopEffect", {}, 998}, {"stopEffect", {}, 999}, {"stopEffect", {}, 1000}}));

    // Zero switches the journal off and also drops what it already held.
    audio.setJournalLimit(0);
    EXPECT_TRUE(audio.journal().empty());
    EXPECT_NE(audio.playEffect("hit.wav"), 0u);  // the sound still plays
    EXPECT_TRUE(audio.journal().empty());
    // A fresh engine still has the default, so the limits set above belong to that one object.
    EXPECT_EQ(AudioEngine().getJournalLimit(), AudioEngine::kDefaultJournalLimit);
}

TEST(AudioEngine, TheProcessWideEngineIsOne) {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(&audio, &AudioEngine::getInstance());
    // The shared engine outlives the test, so the journal is cleared first to make the count below
    // exact, and again at the end so that nothing is left for later users.
    audio.clearJournal();
    audio.playEffect("ALL_Btn.wav");
    ASSERT_EQ(audio.journal().size(), 1u);
    EXPECT_EQ(audio.journal()[0].file, "ALL_Btn.wav");
    audio.clearJournal();
}

}  // namespace
}  // namespace engine
