#pragma once

#include <string>

// Where the reminders the player sees outside the game go: by default the platform's local
// notifications through the bridge (a phone's notification centre, or the desktop's notifier).
class BKLocalNotifier {
public:
    virtual ~BKLocalNotifier() = default;
    // Shows text delaySeconds from now; a later call with the same id replaces this one.
    virtual void setLocalNotification(const std::string& text, int id, long delaySeconds);
    virtual void cancelLocalNotification(int id);
};
