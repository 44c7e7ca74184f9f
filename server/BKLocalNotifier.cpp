#include "server/BKLocalNotifier.h"

#include "engine/base/Log.h"

void BKLocalNotifier::setLocalNotification(const std::string& text, int id, long delaySeconds) {
    engine::logInfo("local notification " + std::to_string(id) + " in " +
                    std::to_string(delaySeconds) + " s: " + text);
}

void BKLocalNotifier::cancelLocalNotification(int id) {
    engine::logInfo("local notification " + std::to_string(id) + " cancelled");
}
