/*
 * Holds a table that pairs each bridge wrapper call with the Java call it should cause and the
 * text of its result. Building the table calls nothing; a test runs the rows one by one, compares
 * the returned text and then looks at what its platform recorded. The test must first make its
 * platform give the answers in PlatformAnswers, because the expected results rest on them.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDSharers.h"
#include "bridge/DDWeixin.h"

// What a recording platform answers, the same for the recording back end and the recording
// Java class, so that one table of expectations serves both.
namespace PlatformAnswers {
inline constexpr const char* kAppVersion = "2.4.1";
inline constexpr const char* kAppID = "org.gravelurk.game";
inline constexpr const char* kLanguageCode = "ja";
inline constexpr const char* kCountryCode = "JP";
inline constexpr const char* kDeviceID = "a1b2";
inline constexpr const char* kDeviceMac = "a4:5e:60:c1:22:0f";
inline constexpr const char* kDeviceName = "Pixel";
// The rows for the three flags spell out "true" or "false", so a changed flag here needs the same
// change in its row.
inline constexpr bool kSessionOpen = true;
inline constexpr bool kInstalledWX = true;
inline constexpr bool kTimeLineSupportedWX = false;
// Two numbers in one: 120 in the upper 32 bits and 40 in the lower. The row for boundsOfTexts
// expects it in decimal, 515396075560, which a result cut to 32 bits would not match.
inline constexpr long long kTextBounds = (120LL << 32) | 40;
}  // namespace PlatformAnswers

// One wrapper call, the Java method call it must make (written as the Java side records it:
// "method(arguments)", strings quoted, null as null) and its result as text.
struct WrapperCall {
    // Runs the wrapper when invoked and turns whatever it returns into text, so rows of different
    // result types can share one list.
    std::function<std::string()> call;
    const char* javaCall;
    std::string result;
};

// Every wrapper of the bridge, called once with arguments that show how each is passed on.
inline std::vector<WrapperCall> everyWrapperCall(RecordingDelegate& delegate) {
    // Adapts a wrapper without a result: it runs and gives an empty text, matching the "" in its
    // row. The inner lambda copies the call, since it outlives this one.
    auto none = [](std::function<void()> call) {
        return [call] {
            call();
            return std::string();
        };
    };
    auto flag = [](std::function<bool()> call) {
        return [call] { return std::string(call() ? "true" : "false"); };
    };
    using namespace PlatformAnswers;
    // Several rows show arguments that change on the way: setLocalNotification sends its second
    // argument first, then an empty text, and its last argument does not arrive; openURL drops its
    // flag; shareByEmailWithFile passes on only the file. The lambdas refer to delegate, which
    // must therefore outlive the returned list.
    return {
        {none([&] { DDFacebook::login(&delegate); }), "loginFB()", ""},
        {none([] { DDFacebook::logout(); }), "logoutFB()", ""},
        {none([&] { DDFacebook::getFriends(&delegate); }), "getFriendsFB()", ""},
        {none([&] { DDFacebook::sendRequest("", "", "", "one life?", nullptr, &delegate); }),
         R"(sendRequestFB("","","","one life?",null))", ""},
        {flag([] { return DDFacebook::isSessionOpen(); }), "isSessionOpenFB()", "true"},
        {none([&] { DDFacebook::shareAppLink("a", "b", &delegate); }), R"(shareAppLinkFB("a","b"))",
         ""},
        {none([&] { DDFacebook::sharePicture("p", nullptr, &delegate); }),
         R"(sharePictureFB("p",null))", ""},
        {none([&] {
             // The scene arrives in Java as 1, and the image argument left out here arrives as
             // null.
             DDWeixin::shareAppLink(&delegate, "T", "D", "https://x.test/", kDDWXSceneTimeline);
         }),
         R"(shareAppLinkWX("T","D","https://x.test/",1,null))", ""},
        {flag([] { return DDWeixin::isInstalled(); }), "isInstalledWX()", "true"},
        {flag([] { return DDWeixin::isTimeLineSupported(); }), "isTimeLineSupportedWX()", "false"},
        {none([] { DDApplication::setLocalNotification("come back", 1, 604800.0, 1); }),
         R"(setLocalNotification(1,"","come back",604800))", ""},
        {none([] { DDApplication::cancelLocalNotification(2); }), "cancelLocalNotification(2)", ""},
        {none([] { DDApplication::openURL("https://x.test/dl", false); }),
         R"(openURL("https://x.test/dl"))", ""},
        {[] { return DDApplication::getAppVersion(); }, "getAppVersion()", kAppVersion},
        {[] { return DDApplication::getAppID(); }, "getAppID()", kAppID},
        {[] { return DDApplication::getLanguageCode(); }, "getLanguageCode()", kLanguageCode},
        {[] { return DDApplication::getCountryCode(); }, "getCountryCode()", kCountryCode},
        {[] { return DDApplication::getDeviceID(); }, "getDeviceID()", kDeviceID},
        {[] { return DDApplication::getDeviceMac(); }, "getDeviceMac()", kDeviceMac},
        {[] { return DDApplication::getDeviceName(); }, "getDeviceName()", kDeviceName},
        {[] { return std::to_string(DDApplication::boundsOfTexts("t", "f", 12.5f, 30, 40)); },
         R"(boundsOfTexts("t","f",12.5,30,40))", std::to_string(kTextBounds)},
        {none([] { DDAD::showTJ(); }), "showTJ()", ""},
        {none([] { DDSharers::showExitConfirmDlg(); }), "showExitConfirmDlg()", ""},
        {none([] { DDSharers::shareByEmailWithFile(nullptr, "subject", ""); }),
         "shareByEmailWithFile(null)", ""},
        {none([] { DDSharers::shareByEmailWithAttachedFile("/sdcard/a.png"); }),
         R"(shareByEmailWithFile("/sdcard/a.png"))", ""},
        {none([] { DDSharers::saveToAlbumWithFile("/sdcard/a.png"); }),
         R"(saveToAlbumWithFile("/sdcard/a.png"))", ""},
        {none([] { DDSharers::showPickPhotoWindow(); }), "showPickPhotoWindow()", ""},
    };
}
