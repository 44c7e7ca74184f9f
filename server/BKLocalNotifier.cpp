/*
 * Passes both calls straight to the platform bridge, with the whole-second delay converted to the
 * double it takes.
 */
#include "server/BKLocalNotifier.h"

#include "bridge/DDApplication.h"

void BKLocalNotifier::setLocalNotification(const std::string& text, int id, long delaySeconds) {
    DDApplication::setLocalNotification(text.c_str(), id, static_cast<double>(delaySeconds), 0);
}

void BKLocalNotifier::cancelLocalNotification(int id) {
    DDApplication::cancelLocalNotification(id);
}
