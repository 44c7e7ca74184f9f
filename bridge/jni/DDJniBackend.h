#pragma once

#include <string>

#include "bridge/DDBackend.h"

// The phone's platform: every operation is a call of the static method of the same name of the
// Java class DDJni, with the signatures the Java side declares. Answers come back through the
// natives of DDJniNatives.cpp. Main thread only, on a thread attached to the VM.
class DDJniBackend : public DDBackend {
public:
    static constexpr const char* kClassPath = "org/gravelurk/bridge/DDJni";

    // Another class path lets tests point the back end at a class that is absent or partial.
    explicit DDJniBackend(std::string classPath = kClassPath) : classPath_(std::move(classPath)) {}

    void loginFB() override;
    void logoutFB() override;
    void getFriendsFB() override;
    void sendRequestFB(const char* first, const char* second, const char* third,
                       const char* message, const char* fifth) override;
    bool isSessionOpenFB() override;
    void shareAppLinkFB(const char* first, const char* second) override;
    void sharePictureFB(const char* first, const char* second) override;

    void shareAppLinkWX(const char* title, const char* description, const char* url, int scene,
                        const char* image) override;
    bool isInstalledWX() override;
    bool isTimeLineSupportedWX() override;

    void setLocalNotification(int id, const char* title, const char* text, int seconds) override;
    void cancelLocalNotification(int id) override;
    void openURL(const char* url) override;

    std::string getAppVersion() override;
    std::string getAppID() override;
    std::string getLanguageCode() override;
    std::string getCountryCode() override;
    std::string getDeviceID() override;
    std::string getDeviceMac() override;
    std::string getDeviceName() override;
    long long boundsOfTexts(const char* text, const char* font, float size, int width,
                            int height) override;

    void showTJ() override;
    void showExitConfirmDlg() override;
    // The Java method takes the file alone.
    void shareByEmailWithFile(const char* file, const char* subject, const char* body) override;
    void saveToAlbumWithFile(const char* file) override;
    void showPickPhotoWindow() override;

private:
    void callVoid(const char* method);
    bool callBoolean(const char* method);
    std::string callString(const char* method);
    void callWithText(const char* method, const char* text);

    std::string classPath_;
};
