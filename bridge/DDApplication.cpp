/*
 * Passes the game's platform requests to the installed back end and brings two kinds of platform
 * events back. A remote notification is posted through the notification center as a dictionary. A
 * push token goes to one registered receiver, or waits in a shared static until there is one, so
 * registration and token may come in either order.
 */
#include "bridge/DDApplication.h"

#include <climits>
#include <cmath>
#include <optional>

#include "bridge/DDBridge.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/NotificationCenter.h"

namespace {

// At most one token waits here; a newer one arriving before registration replaces it.
struct PushToken {
    DDApplication::PushTokenReceiver receiver;
    std::optional<std::string> unclaimed;
};

PushToken& pushToken() {
    static PushToken state;
    return state;
}

// Truncation of a double outside int's range is undefined, and a delay is never negative.
int wholeSeconds(double seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(seconds > 0.0)) {
        return 0;
    }
    if (seconds >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    // The fraction is dropped, not rounded: 2.9 becomes 2, and 0.5 becomes 0.
    return static_cast<int>(std::trunc(seconds));
}

}  // namespace

void DDApplication::setLocalNotification(const char* text, int id, double seconds, int /*flags*/) {
    DDBridge::backend().setLocalNotification(id, "", text, wholeSeconds(seconds));
}

void DDApplication::cancelLocalNotification(int id) {
    DDBridge::backend().cancelLocalNotification(id);
}

void DDApplication::openURL(const char* url, bool /*inApp*/) {
    DDBridge::backend().openURL(url);
}

std::string DDApplication::getAppVersion() {
    return DDBridge::backend().getAppVersion();
}

std::string DDApplication::getAppID() {
    return DDBridge::backend().getAppID();
}

std::string DDApplication::getLanguageCode() {
    return DDBridge::backend().getLanguageCode();
}

std::string DDApplication::getCountryCode() {
    return DDBridge::backend().getCountryCode();
}

std::string DDApplication::getDeviceID() {
    return DDBridge::backend().getDeviceID();
}

std::string DDApplication::getDeviceMac() {
    return DDBridge::backend().getDeviceMac();
}

std::string DDApplication::getDeviceName() {
    return DDBridge::backend().getDeviceName();
}

long long DDApplication::boundsOfTexts(const char* text, const char* font, float size, int width,
                                       int height) {
    return DDBridge::backend().boundsOfTexts(text, font, size, width, height);
}

void DDApplication::didReceiveRemoteNotification(const char* content, const char* key) {
    if (!content) {
        return;
    }
    auto* info = engine::Dictionary::create();
    info->setObject(engine::String::create(content), kNotificationContent);
    if (key) {
        info->setObject(engine::String::create(key), kNotificationKey);
    }
    engine::NotificationCenter::getInstance().postNotification(kNotification, info);
}

void DDApplication::didRegisterForRemoteNotificationsWithDeviceToken(const char* token) {
    if (!token) {
        return;
    }
    PushToken& state = pushToken();
    if (state.receiver) {
        state.receiver(token);
    } else {
        state.unclaimed = token;
    }
}

void DDApplication::setPushTokenReceiver(PushTokenReceiver receiver) {
    PushToken& state = pushToken();
    // An empty function leaves a waiting token in place, and later tokens are again kept for the
    // next receiver. A token already delivered is not kept, so a replacement receiver does not get
    // it again.
    state.receiver = std::move(receiver);
    if (state.receiver && state.unclaimed) {
        // Copied and cleared before the call, so a receiver that registers again from inside it is
        // not handed the same token twice.
        const std::string token = *state.unclaimed;
        state.unclaimed.reset();
        state.receiver(token);
    }
}
