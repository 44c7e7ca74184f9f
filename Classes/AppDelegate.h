#pragma once

#include <string>
#include <vector>

#include "Classes/BKDataMutexSupport.h"
#include "engine/base/Ref.h"
#include "engine/platform/ApplicationDelegate.h"

// The application: sets the screen and the sound up, runs the loading scene, re-arms the
// come-back reminder, and shows the texts of remote notifications. Those may arrive on any
// thread: they wait in pendingMessages, under the mutex, until the main thread shows them on
// its next frame.
class AppDelegate : public engine::ApplicationDelegate,
                    public engine::Ref,
                    public BKDataMutexSupport {
public:
    static constexpr const char* kComeBackText = "Zombies is coming, let's fire!";
    static constexpr int kComeBackNotificationId = 1;

    // resourceDir is where the game's files are; empty leaves the search paths as they are.
    explicit AppDelegate(std::string resourceDir);
    ~AppDelegate() override;

    // The application of this process, or null before one exists.
    static AppDelegate* sharedApplication();
    // Shows the waiting notification texts of the application, when there is one.
    static void showPendingMessages();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The design area follows the window's new shape; the level on stage lays itself out again.
    void applicationDidResize() override;

    void didReceiveNotification(engine::Ref* object);
    void showMessageBoxInUIThread(float ignored);

    // The design area for a window of that many pixels: always 320 high.
    static float designWidthFor(float windowWidth, float windowHeight);

private:
    std::string resourceDir_;
    std::vector<std::string> pendingMessages_;
};
