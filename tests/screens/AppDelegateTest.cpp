/*
 * Launches AppDelegate under different windows, settings and events, and reads the outcome from
 * the engine's singletons. A notification may arrive on any thread; its text waits until a frame
 * on the main thread shows it as a message box, and the box journal is what the tests read. Values
 * that the launch depends on, such as the window size and the stored settings, have to be in place
 * before applicationDidFinishLaunching is called.
 */
#include "Classes/AppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/DataManage.h"
#include "bridge/DDApplication.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"

namespace screens {
namespace {

// Null content leaves the entry out altogether instead of storing an empty text. Callers that keep
// the message for later steps hold it in a RefPtr.
engine::Dictionary* remote(const char* content) {
    engine::Dictionary* message = engine::Dictionary::create();
    if (content) {
        message->setObject(engine::String::create(content), DDApplication::kNotificationContent);
    }
    return message;
}

std::vector<std::string> boxesShown() {
    std::vector<std::string> texts;
    for (const auto& box : engine::MessageBox::journal()) {
        texts.push_back(box.title + ": " + box.message);
    }
    return texts;
}

using AppDelegateTest = ScreensTest;

TEST_F(AppDelegateTest, TheDesignAreaIsAlways320High) {
    // The width follows the shape of the window: 320 × 1024 / 768 = 426.667 and 320 × 1920 / 1080
    // = 568.889.
    for (const auto& [width, height, design] :
         {std::tuple{1024.0f, 768.0f, 426.667f}, std::tuple{1920.0f, 1080.0f, 568.889f},
          std::tuple{960.0f, 640.0f, 480.0f}}) {
        window(width, height);
        AppDelegate app("");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        const engine::Size area = engine::Director::getInstance().getWinSize();
        EXPECT_NEAR(area.width, design, 1e-2f) << width;
        EXPECT_EQ(area.height, 320.0f);
        frames(1);
        EXPECT_NE(engine::Director::getInstance().getRunningScene(), nullptr);
        // The next round launches another delegate, which must not find the scene and window size
        // of this one.
        engine::Director::resetForTests();
    }
}

TEST_F(AppDelegateTest, StoredSoundSettingsSetTheVolumes) {
    // Only the sound setting is stored; the music setting is left for the launch to fill in.
    engine::UserDefault::getInstance()->setBoolForKey(SHStoredKeys::kSettingSound, false);
    AppDelegate app("");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // Both defaults are the opposite of what is expected, so a key that is absent from the store
    // fails the check. The music key must therefore have been written during the launch.
    EXPECT_FALSE(
        engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kSettingSound, true));
    EXPECT_TRUE(
        engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kSettingMusic, false));
}

TEST_F(AppDelegateTest, RemoteNotificationsFromAnyThreadShowInOrderOnTheNextFrame) {
    AppDelegate app("");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(1);
    // Boxes shown during the launch would otherwise be counted with those of the notifications.
    engine::MessageBox::clearJournal();
    // The platform's thread hands two texts over before the main thread's next frame, and one
    // notification without a text, which is dropped.
    const engine::RefPtr<engine::Dictionary> first(remote("Your friend sent a life"));
    const engine::RefPtr<engine::Dictionary> second(remote("Zombies at the gate"));
    const engine::RefPtr<engine::Dictionary> empty(remote(nullptr));
    std::thread platform([&] {
        app.didReceiveNotification(first.get());
        app.didReceiveNotification(empty.get());
        app.didReceiveNotification(second.get());
    });
    // After the join all three calls are complete, so an empty journal means that the texts are
    // waiting, not that they have yet to arrive.
    platform.join();
    EXPECT_TRUE(engine::MessageBox::journal().empty()) << "nothing is shown off the main thread";
    frames(2);
    EXPECT_EQ(boxesShown(), (std::vector<std::string>{"Notification: Your friend sent a life",
                                                      "Notification: Zombies at the gate"}));
    frames(2);
    // Neither further frames nor a direct call may show anything again, so showing a text must
    // also take it off the queue.
    AppDelegate::showPendingMessages();
    EXPECT_EQ(engine::MessageBox::journal().size(), 2u) << "each text is shown once";

    // As the bridge posts them on the main thread.
    engine::NotificationCenter::getInstance().postNotification(DDApplication::kNotification,
                                                               remote("Come back!"));
    frames(2);
    EXPECT_EQ(boxesShown().back(), "Notification: Come back!");
}

TEST_F(AppDelegateTest, TheBackgroundStopsTheFramesButNotAPausedGame) {
    AppDelegate app("");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance().isPaused());

    // The player's own pause outlasts a trip to the background.
    DataManage::shareData()->isPaused = true;
    // The flag marks the pause as the player's own. Without it, as in the first half of this test,
    // returning to the foreground resumes the director.
    engine::Director::getInstance().pause();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    // DataManage is shared between tests, so the flag must not stay set.
    DataManage::shareData()->isPaused = false;
}

}  // namespace
}  // namespace screens
