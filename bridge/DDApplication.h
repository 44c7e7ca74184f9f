#pragma once

#include <functional>
#include <string>

// The application's platform services: local notifications, opening addresses, device and
// application information, and the remote notifications that arrive. Main thread only.
class DDApplication {
public:
    // Shows text seconds from now (whole seconds; a negative or out-of-range delay is brought
    // into 0 ... INT_MAX), replacing a pending notification with the same id. flags is kept
    // for callers; the platform takes no such argument.
    static void setLocalNotification(const char* text, int id, double seconds, int flags);
    static void cancelLocalNotification(int id);
    // inApp is kept for callers; the platform always opens the address outside the game.
    static void openURL(const char* url, bool inApp);

    static std::string getAppVersion();
    static std::string getAppID();
    static std::string getLanguageCode();
    static std::string getCountryCode();
    // May be empty.
    static std::string getDeviceID();
    static std::string getDeviceMac();
    static std::string getDeviceName();
    static long long boundsOfTexts(const char* text, const char* font, float size, int width,
                                   int height);

    // A remote notification: posts kNotification with a dictionary holding the content under
    // kNotificationContent and, when key is not null, the key under kNotificationKey. A null
    // content posts nothing.
    static void didReceiveRemoteNotification(const char* content, const char* key);
    // The push token: a null token is dropped; otherwise it goes to the receiver, and a token
    // that arrives before any receiver is registered is handed over on registration.
    static void didRegisterForRemoteNotificationsWithDeviceToken(const char* token);

    // The server client registers here to store and upload the push token; an empty function
    // unregisters.
    using PushTokenReceiver = std::function<void(const std::string& token)>;
    static void setPushTokenReceiver(PushTokenReceiver receiver);

    static constexpr const char* kNotification = "DDAPPLICATION_NOTIFICATION";
    static constexpr const char* kNotificationContent = "DDAPPLICATION_NOTIFICATION_CONTENT";
    static constexpr const char* kNotificationKey = "DDAPPLICATION_NOTIFICATION_KEY";
};
