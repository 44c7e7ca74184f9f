#pragma once

#include <map>
#include <string>

#include "bridge/desktop/DDProgramLauncher.h"

// Local notifications on a desktop: kept by the running game on the engine's scheduler, so
// they count game time and go with the program. When one is due it is logged, and shown
// through notify-send when that is installed. Main thread only.
class DDDesktopNotifications {
public:
    // The launcher is not owned and must outlive this object.
    explicit DDDesktopNotifications(DDProgramLauncher& launcher) : launcher_(launcher) {}
    ~DDDesktopNotifications();
    DDDesktopNotifications(const DDDesktopNotifications&) = delete;
    DDDesktopNotifications& operator=(const DDDesktopNotifications&) = delete;

    // Replaces a pending notification with the same id.
    void schedule(int id, const std::string& title, const std::string& text, int seconds);
    void cancel(int id);
    bool isPending(int id) const { return pending_.count(id) != 0; }

    static constexpr const char* kNotifier = "notify-send";

private:
    struct Pending {
        std::string title;
        std::string text;
    };
    static std::string keyFor(int id);
    void show(int id);

    DDProgramLauncher& launcher_;
    std::map<int, Pending> pending_;
};
