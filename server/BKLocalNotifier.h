#pragma once

#include <string>

// Where the reminders the player sees outside the game go: the platform's local notifications.
// The platform bridge gives the real one; until it is set, reminders are only written to the log.
class BKLocalNotifier {
public:
    virtual ~BKLocalNotifier() = default;
    // Shows text delaySeconds from now; a later call with the same id replaces this one.
    virtual void setLocalNotification(const std::string& text, int id, long delaySeconds);
    virtual void cancelLocalNotification(int id);
};
