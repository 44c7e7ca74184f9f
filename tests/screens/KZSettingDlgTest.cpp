/*
 * Checks the sound and music switches of the settings dialog at three places: the toggles on
 * screen, the audio engine, and the preferences in memory and on disk. Rereading the preferences
 * drops the values held in memory, which is how the tests tell a flushed write from one that is
 * only pending. After such a reread, later reads in the same test come from the file.
 */
#include "Classes/UI/KZSettingDlg.h"

#include <gtest/gtest.h>

#include "engine/core/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/MenuItemToggle.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialog/SHDialogQueue.h"

namespace screens {
namespace {

class KZSettingDlgTest : public ScreensTest {
protected:
    KZSettingDlg* open() {
        run(engine::Scene::create());
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSettingDlg::create(), 0);
        frames(30);
        return top<KZSettingDlg>();
    }
    // The fallback is true, so a false result proves that false was stored, while true may also
    // mean that the key is missing.
    static bool storedSwitch(const char* key) {
        return engine::UserDefault::getInstance()->getBoolForKey(key, true);
    }
    // Whether the key is in the preferences file at all, as a new process reads it.
    bool onDisk(const char* key) {
        // This discards the preferences in memory, pending writes included, so call it only after
        // any check that depends on them.
        rereadPreferences();
        return engine::UserDefault::getInstance()->getStringForKey(key, "absent") != "absent";
    }
};

TEST_F(KZSettingDlgTest, AFirstStartShowsBothOnAndWritesThemWithoutFlushing) {
    KZSettingDlg* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isSoundOn());
    EXPECT_TRUE(dialog->isMusicOn());
    EXPECT_EQ(dialog->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(dialog->getMusicToggle()->getSelectedIndex(), 1u);
    // This comes last because the reread throws away the unflushed values that the dialog has just
    // written.
    EXPECT_FALSE(onDisk(SHStoredKeys::kSettingSound)) << "written, not yet flushed";
}

TEST_F(KZSettingDlgTest, EachTapSwitchesStoresAndFlushes) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    KZSettingDlg* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The track starts before the journal is cleared, so its own play call does not reach the loop
    // at the end, which accepts no play or stop.
    audio.playBackgroundMusic("GameBGMusic_1.mp3", true);
    audio.clearJournal();

    tapNode(dialog->getSoundToggle());
    EXPECT_FALSE(dialog->isSoundOn());
    EXPECT_EQ(dialog->getSoundToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FALSE(storedSwitch(SHStoredKeys::kSettingSound));
    tapNode(dialog->getSoundToggle());
    EXPECT_TRUE(dialog->isSoundOn());
    EXPECT_EQ(dialog->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);

    tapNode(dialog->getMusicToggle());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // Flushed at the tap: a new process reads both switches as the taps left them.
    EXPECT_TRUE(onDisk(SHStoredKeys::kSettingMusic));
    // Since onDisk() has just dropped the memory copy, these two reads come from the file as well.
    EXPECT_FALSE(storedSwitch(SHStoredKeys::kSettingMusic));
    EXPECT_TRUE(storedSwitch(SHStoredKeys::kSettingSound));
    for (const auto& entry : audio.journal()) {
        EXPECT_NE(entry.call, "stopBackgroundMusic");
        EXPECT_NE(entry.call, "playBackgroundMusic") << "the track is not restarted";
    }
}

TEST_F(KZSettingDlgTest, StoredSwitchesAreShownAndContactClosesTheDialog) {
    // No flush is needed here, as the dialog reads the same preferences object in memory.
    engine::UserDefault::getInstance()->setBoolForKey(SHStoredKeys::kSettingSound, false);
    KZSettingDlg* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isSoundOn());
    EXPECT_EQ(dialog->getSoundToggle()->getSelectedIndex(), 0u);
    // A search backwards from position 0 can match only at the start, so a result of 0 means the
    // subject begins with the two joined literals.
    EXPECT_EQ(KZSettingDlg::contactSubject().rfind("Gravelurk"
                                                   "Android",
                                                   0),
              0u);
    EXPECT_NE(KZSettingDlg::contactSubject().find(" suggestion"), std::string::npos);
    dialog->ONContact(nullptr);
    frames(1);
    EXPECT_EQ(topDialog(), nullptr);
}

}  // namespace
}  // namespace screens
