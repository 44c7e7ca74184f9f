/*
 * Keeps each waiting notification in two places: its text in pending_ and a timer on the engine's
 * scheduler, found by this object and a key made from the id. schedule fills both, cancel clears
 * both, and show takes the text out when the timer fires.
 */
#include "bridge/desktop/DDDesktopNotifications.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

engine::Scheduler& scheduler() {
    return engine::Director::getInstance().getScheduler();
}

}  // namespace

DDDesktopNotifications::~DDDesktopNotifications() {
    // The timers hold a bare pointer to this object, so one left behind would call show on a
    // destroyed object.
    for (const auto& [id, notification] : pending_) {
        scheduler().unschedule(this, keyFor(id));
    }
}

std::string DDDesktopNotifications::keyFor(int id) {
    // schedule, cancel and the destructor must build the same key, or a timer could not be found
    // again.
    return "local-notification-" + std::to_string(id);
}

void DDDesktopNotifications::schedule(int id, const std::string& title, const std::string& text,
                                      int seconds) {
    pending_[id] = Pending{title, text};
    scheduler().scheduleOnce([this, id](float) { show(id); }, this, keyFor(id),
                             static_cast<float>(seconds));
    engine::logInfo("notification " + std::to_string(id) + " in " + std::to_string(seconds) +
                    " s: " + text);
}

void DDDesktopNotifications::cancel(int id) {
    if (pending_.erase(id) != 0) {
        scheduler().unschedule(this, keyFor(id));
    }
}

void DDDesktopNotifications::show(int id) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    // Copied first, because erase destroys the entry that found points to.
    const Pending notification = found->second;
    pending_.erase(found);
    engine::logInfo("notification " + std::to_string(id) + ": " + notification.text);
    if (launcher_.isAvailable(kNotifier)) {
        // "--" ends the options, so a text that starts with "-" is shown as it is.
        launcher_.launch({kNotifier, "--app-name=Gravelurk", "--",
                          notification.title.empty() ? "Gravelurk" : notification.title,
                          notification.text});
    }
}
