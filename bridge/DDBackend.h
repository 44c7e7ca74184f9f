#pragma once

#include <string>

// What the wrappers ask of the platform, one operation per method of the Java class DDJni and
// named after it. Strings are NUL-terminated UTF-8, and a null pointer is a distinct value (the
// Java side receives a null reference). Each operation here gives the neutral result — nothing,
// false, an empty text, 0 — which is what the game gets where no platform service exists; the
// JNI and desktop back ends override what their platform has. Main thread only.
class DDBackend {
public:
    virtual ~DDBackend() = default;

    // Facebook. Answers come back through the DDFacebook answer operations.
    virtual void loginFB() {}
    virtual void logoutFB() {}
    virtual void getFriendsFB() {}
    virtual void sendRequestFB(const char* /*first*/, const char* /*second*/, const char* /*third*/,
                               const char* /*message*/, const char* /*fifth*/) {}
    virtual bool isSessionOpenFB() { return false; }
    virtual void shareAppLinkFB(const char* /*first*/, const char* /*second*/) {}
    virtual void sharePictureFB(const char* /*first*/, const char* /*second*/) {}

    // WeChat. The share's answer comes back through DDWeixin::didShareAppLinkFinish.
    virtual void shareAppLinkWX(const char* /*title*/, const char* /*description*/,
                                const char* /*url*/, int /*scene*/, const char* /*image*/) {}
    virtual bool isInstalledWX() { return false; }
    virtual bool isTimeLineSupportedWX() { return false; }

    // Local notifications: shown seconds from now, replacing a pending one with the same id.
    virtual void setLocalNotification(int /*id*/, const char* /*title*/, const char* /*text*/,
                                      int /*seconds*/) {}
    virtual void cancelLocalNotification(int /*id*/) {}

    virtual void openURL(const char* /*url*/) {}

    // Application and device information.
    virtual std::string getAppVersion() { return {}; }
    virtual std::string getAppID() { return {}; }
    virtual std::string getLanguageCode() { return {}; }
    virtual std::string getCountryCode() { return {}; }
    virtual std::string getDeviceID() { return {}; }
    virtual std::string getDeviceMac() { return {}; }
    virtual std::string getDeviceName() { return {}; }
    virtual long long boundsOfTexts(const char* /*text*/, const char* /*font*/, float /*size*/,
                                    int /*width*/, int /*height*/) {
        return 0;
    }

    // The offer wall; its credits come back through DDAD::changeTotalMoney.
    virtual void showTJ() {}
    // Asks the player whether to quit, and quits on consent.
    virtual void showExitConfirmDlg() {}
    // The mail composer. The Java method takes the file alone; a desktop uses all three.
    virtual void shareByEmailWithFile(const char* /*file*/, const char* /*subject*/,
                                      const char* /*body*/) {}
    virtual void saveToAlbumWithFile(const char* /*file*/) {}
    virtual void showPickPhotoWindow() {}
};
