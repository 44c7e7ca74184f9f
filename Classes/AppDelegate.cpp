/*
 * Carries the game through launch, resizing, background and foreground, and passes notification
 * texts from the thread they arrive on to the main one. Launch configures file lookup, design
 * size, cache path and volumes before it runs the first scene, and registers for notifications
 * last. didReceiveNotification queues a text under the mutex and asks the director's queue to
 * schedule showMessageBoxInUIThread, which empties the queue. The file-level instance pointer lets
 * the static calls reach the current object.
 */
#include "Classes/AppDelegate.h"

#include "Classes/DataManage.h"
#include "Classes/UI/KZLoadingScene.h"
#include "bridge/DDApplication.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/UserDefault.h"
#include "server/BKDefaults.h"
#include "support/cache/SHCacheManager.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"

namespace {

AppDelegate* instance = nullptr;
const char* const kShowMessagesKey = "AppDelegate::showMessageBoxInUIThread";

// On: written back as on and played at full volume; off: silent.
void applySwitch(const char* key, void (engine::AudioEngine::*setVolume)(float)) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    const bool on = preferences->getBoolForKey(key, true);
    // A key that was never stored reads as on, so this write puts the default into the
    // preferences.
    if (on) {
        preferences->setBoolForKey(key, true);
    }
    (engine::AudioEngine::getInstance().*setVolume)(on ? 1.0f : 0.0f);
}

}  // namespace

AppDelegate::AppDelegate(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {
    instance = this;
}

// Both registrations hold callbacks that capture this, so they must go before the object does.
AppDelegate::~AppDelegate() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::Director::getInstance().getScheduler().unschedule(this, kShowMessagesKey);
    // If a newer delegate has been constructed since, the pointer is its own and stays.
    if (instance == this) {
        instance = nullptr;
    }
}

AppDelegate* AppDelegate::sharedApplication() {
    return instance;
}

void AppDelegate::showPendingMessages() {
    if (instance) {
        instance->showMessageBoxInUIThread(0.0f);
    }
}

// Keeps the window's aspect ratio at height 320: 1136 by 640 gives 320 * 1136 / 640 = 568. A
// height of zero or less would break the division, so it yields 480.
float AppDelegate::designWidthFor(float windowWidth, float windowHeight) {
    return windowHeight > 0.0f ? 320.0f * windowWidth / windowHeight : 480.0f;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing picture is logged, not put to the player in a box of its own.
    files->setPopupNotify(false);
    if (!resourceDir_.empty()) {
        files->setSearchPaths({resourceDir_});
    }
    engine::Director& director = engine::Director::getInstance();
    // Comes before runWithScene so that the loading scene is built against the final design size.
    applicationDidResize();
    SHSupports::SHCacheManager::shareManager()->setCachePath(files->getWritablePath());
    director.setAnimationInterval(1.0 / 60.0);
    applySwitch(SHStoredKeys::kSettingSound, &engine::AudioEngine::setEffectsVolume);
    applySwitch(SHStoredKeys::kSettingMusic, &engine::AudioEngine::setBackgroundMusicVolume);
    director.runWithScene(KZLoadingScene::scene());
    const std::string reminder = SHLanguages::curLanguages()->valueForString(kComeBackText);
    DDApplication::setLocalNotification(reminder.c_str(), kComeBackNotificationId,
                                        static_cast<double>(BKDefaults::secondsOpenApp), 1);
    engine::NotificationCenter::getInstance().addObserver(
        this, DDApplication::kNotification,
        [this](engine::Ref* object) { didReceiveNotification(object); });
    return true;
}

void AppDelegate::applicationDidResize() {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(designWidthFor(frame.width, frame.height), 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    // A game paused by the player stays paused until the player resumes it.
    if (!DataManage::shareData()->isPaused) {
        engine::Director::getInstance().resume();
    }
    // Outside the condition: music resumes even when the game stays paused.
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

void AppDelegate::didReceiveNotification(engine::Ref* object) {
    const auto* dictionary = dynamic_cast<const engine::Dictionary*>(object);
    // A wrong object type, a missing entry or an entry that isn't a string all end as null here,
    // and the notification is dropped.
    const auto* content = dictionary ? dynamic_cast<const engine::String*>(dictionary->objectForKey(
                                           DDApplication::kNotificationContent))
                                     : nullptr;
    if (!content) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(dataMutex());
        pendingMessages_.push_back(content->getString());
    }
    // The scheduler belongs to the main thread; the way there is the director's queue.
    retain();
    engine::Director::getInstance().performInMainThread([this] {
        engine::Director::getInstance().getScheduler().scheduleOnce(
            [this](float seconds) { showMessageBoxInUIThread(seconds); }, this, kShowMessagesKey,
            0.0f);
        release();
    });
}

void AppDelegate::showMessageBoxInUIThread(float /*ignored*/) {
    std::vector<std::string> shown;
    {
        const std::lock_guard<std::mutex> lock(dataMutex());
        // Swapping empties the shared list in one short lock, so the boxes open with the mutex
        // free and other threads can still add texts. A second call with nothing new shows
        // nothing.
        shown.swap(pendingMessages_);
    }
    const std::string title = SHLanguages::curLanguages()->valueForString("Notification");
    for (const std::string& message : shown) {
        engine::showMessageBox(message, title);
    }
}
