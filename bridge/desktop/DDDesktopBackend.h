#pragma once

#include <functional>
#include <memory>
#include <string>

#include "bridge/DDBackend.h"
#include "bridge/desktop/DDDesktopDeviceInfo.h"
#include "bridge/desktop/DDDesktopNotifications.h"
#include "bridge/desktop/DDDesktopProfile.h"
#include "bridge/desktop/DDProgramLauncher.h"

// The platform of a desktop player: real services where a desktop has them (notifications,
// the web browser and mail program, device information, the exit question), and a stand-in for
// the social services and the offer wall read from a profile file. Without a profile, or with
// one that cannot be read, Facebook answers as not logged in, WeChat is not installed and the
// offer wall pays nothing. Answers come at the next frame, as a phone's would. Main thread only.
class DDDesktopBackend : public DDBackend {
public:
    struct Settings {
        // Empty: no profile.
        std::string profilePath;
        // A language code that replaces the locale's; empty follows the locale.
        std::string languageOverride;
        DDDesktopDeviceInfo::Paths devicePaths;
        // Where pictures saved to the album go; empty: the desktop's pictures folder.
        std::string albumDir;
        // Null: programs are started with posix_spawnp.
        std::unique_ptr<DDProgramLauncher> launcher;
        // Null: the native message box of DDExitConfirmation.
        std::function<bool()> confirmExit;
    };

    explicit DDDesktopBackend(Settings settings);
    ~DDDesktopBackend() override;

    // Why the profile was not taken; empty when it was, or when none was named.
    const std::string& profileError() const { return profileError_; }
    const DDDesktopNotifications& notifications() const { return notifications_; }

    void loginFB() override;
    void logoutFB() override;
    void getFriendsFB() override;
    void sendRequestFB(const char* first, const char* second, const char* third,
                       const char* message, const char* fifth) override;
    bool isSessionOpenFB() override { return sessionOpen_; }
    void shareAppLinkFB(const char* first, const char* second) override;
    void sharePictureFB(const char* first, const char* second) override;

    void shareAppLinkWX(const char* title, const char* description, const char* url, int scene,
                        const char* image) override;
    bool isInstalledWX() override { return profile_.weixinInstalled; }
    bool isTimeLineSupportedWX() override { return profile_.weixinTimeline; }

    void setLocalNotification(int id, const char* title, const char* text, int seconds) override;
    void cancelLocalNotification(int id) override;
    void openURL(const char* url) override;

    std::string getAppVersion() override;
    std::string getAppID() override;
    std::string getLanguageCode() override;
    std::string getCountryCode() override;
    std::string getDeviceID() override { return device_.deviceId(); }
    std::string getDeviceMac() override { return device_.macAddress(); }
    std::string getDeviceName() override { return DDDesktopDeviceInfo::hostName(); }

    void showTJ() override;
    void showExitConfirmDlg() override;
    void shareByEmailWithFile(const char* file, const char* subject, const char* body) override;
    void saveToAlbumWithFile(const char* file) override;

    static constexpr const char* kOpener = "xdg-open";
    static constexpr const char* kMailer = "xdg-email";

private:
    // Why Facebook calls fail while no session is open.
    std::string loginRefusal() const;
    std::string albumFolder() const;

    Settings settings_;
    std::unique_ptr<DDProgramLauncher> launcher_;
    DDDesktopDeviceInfo device_;
    DDDesktopNotifications notifications_;
    DDDesktopProfile profile_;
    std::string profileError_;
    bool sessionOpen_ = false;
    std::size_t creditsPaid_ = 0;
};
