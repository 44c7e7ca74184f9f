/*
 * Drives the desktop back end through the public bridge calls and checks what it would launch,
 * log, answer or store. install() puts a back end into the bridge with a launcher that records
 * commands instead of running them, and optionally a profile written to the temporary folder.
 * Several answers and notifications arrive only when the director runs, so tests make their calls,
 * advance frames and then look at launched_, delegate_ or the log.
 */
#include "bridge/desktop/DDDesktopBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BridgeFixture.h"
#include "RecordingDelegate.h"
#include "RecordingLauncher.h"
#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDSharers.h"
#include "bridge/DDWeixin.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"

namespace {

using Argv = std::vector<std::string>;

// The comment inside the JSON is part of the test data, so the profile reader has to accept
// comments. Friend 100003 leaves out "plays" and "devices" to exercise their defaults.
constexpr const char* kProfile = R"({
  // Ada plays with Bo; Cy has not installed the game.
  "facebook": {
    "uid": "100001", "name": "Ada", "picture": "https://pictures.test/100001",
    "friends": [
      {"uid": "100002", "plays": true, "devices": "desktop"},
      {"uid": "100003"},
      {"uid": "100004", "plays": true}
    ]
  },
  "weixin": {"installed": true},
  "offerWall": {"credits": [150, -20]}
})";

// The desktop back end installed with a recording launcher and, when asked, a profile.
class DDDesktopBackendTest : public BridgeFixture {
protected:
    // The programs are the ones the launcher pretends are present; leaving one out tests the path
    // without it. The returned reference stays usable until another back end is installed or the
    // fixture removes this one.
    DDDesktopBackend& install(const std::string& profileText = "",
                              std::set<std::string> programs = {"xdg-open", "xdg-email",
                                                                "notify-send"}) {
        DDDesktopBackend::Settings settings;
        if (!profileText.empty()) {
            settings.profilePath = data_.path() + "profile.json";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the back end reads it.
            std::ofstream(settings.profilePath) << profileText;
        }
        settings.launcher = std::make_unique<RecordingLauncher>(launched_, std::move(programs));
        settings.albumDir = data_.path() + "album";
        // Captures the fixture and not the flag's value, so a test can change the player's answer
        // after installing.
        settings.confirmExit = [this] { return playerQuits_; };
        auto backend = std::make_unique<DDDesktopBackend>(std::move(settings));
        // The reference is taken first because the next line moves ownership to the bridge and
        // leaves the local pointer null.
        DDDesktopBackend& installed = *backend;
        DDBridge::setBackend(std::move(backend));
        return installed;
    }

    // One entry for each command started, with the program name first and its arguments after it.
    std::vector<Argv> launched_;
    RecordingDelegate delegate_;
    bool playerQuits_ = false;
};

TEST_F(DDDesktopBackendTest, AddressesOpenThroughTheOpenerAsOneArgument) {
    install();
    engine::LogCapture log;
    // The list type is spelled out because it cannot be deduced from string literals mixed with
    // nullptr.
    for (const char* address : std::initializer_list<const char*>{
             "https://gravelurk.test/dl?v=2;reboot", "mailto:help@x.test", "file:///etc/passwd",
             "javascript:alert(1)", "-a", nullptr}) {
        DDApplication::openURL(address, false);
    }
    // Two of the six calls launch something. The semicolon and "reboot" stay inside a single
    // argument, so they are never split off as a command of their own.
    EXPECT_EQ(launched_, (std::vector<Argv>{{"xdg-open", "https://gravelurk.test/dl?v=2;reboot"},
                                            {"xdg-open", "mailto:help@x.test"}}));
    EXPECT_TRUE(
        log.contains("address not opened (only http, https and mailto addresses are "
                     "opened): file:///etc/passwd"))
        << log.text();
}

TEST_F(DDDesktopBackendTest, TheMailComposerGetsSubjectBodyAndAnExistingAttachment) {
    install();
    const std::string picture = data_.path() + "shot.png";
    // The attachment has to exist on disk: the same call with "missing.png" further down must
    // launch nothing.
    std::ofstream(picture) << "png";
    DDSharers::shareByEmailWithFile(nullptr, "Gravelurk Android 0.1.0 --suggestion", "");
    DDSharers::shareByEmailWithAttachedFile(picture.c_str());
    DDSharers::shareByEmailWithAttachedFile((data_.path() + "missing.png").c_str());
    // The subject holds "--suggestion" but remains one argument, and the empty body is still
    // passed as an argument of its own after "--body".
    EXPECT_EQ(launched_, (std::vector<Argv>{{"xdg-email", "--utf8", "--subject",
                                             "Gravelurk Android 0.1.0 --suggestion", "--body", ""},
                                            {"xdg-email", "--utf8", "--attach", picture}}));
}

TEST_F(DDDesktopBackendTest, NotificationsAreShownWhenDueAndReplacedOrCancelledById) {
    DDDesktopBackend& backend = install();
    engine::LogCapture log;
    DDApplication::setLocalNotification("-first", 2, 1.0, 0);
    // Same id as the line before, so this replaces "-first": neither its text nor its one-second
    // delay may take effect.
    DDApplication::setLocalNotification("-refilled", 2, 2.0, 0);
    // 604800 seconds is seven days, far beyond the frames run here, so this one must still be
    // pending at the end.
    DDApplication::setLocalNotification("come back", 1, 604800.0, 1);
    DDApplication::setLocalNotification("never", 3, 1.0, 0);
    DDApplication::cancelLocalNotification(3);
    // 119 frames of 1/60 s come to about 1.98 s, just short of the two-second delay, yet well past
    // the one second of the replaced and the cancelled notification.
    frames(119);
    EXPECT_TRUE(launched_.empty());
    // Two more frames make 121, about 2.02 s. The extra frame leaves room for rounding in the
    // summed frame times.
    frames(2);
    // The "--" ends the option list, so a text such as "-refilled" that starts with a dash is
    // shown and not parsed as an option.
    EXPECT_EQ(launched_, (std::vector<Argv>{{"notify-send", "--app-name=Gravelurk", "--",
                                             "Gravelurk", "-refilled"}}));
    EXPECT_TRUE(log.contains("notification 2: -refilled")) << log.text();
    EXPECT_FALSE(backend.notifications().isPending(2));
    EXPECT_TRUE(backend.notifications().isPending(1));
    EXPECT_FALSE(backend.notifications().isPending(3));
}

TEST_F(DDDesktopBackendTest, WithoutANotifierANotificationIsOnlyLogged) {
    // Only the address opener is present, so the notification has no program to show it and the
    // log line is the only trace left.
    install("", {"xdg-open"});
    engine::LogCapture log;
    DDApplication::setLocalNotification("lives are full", 2, 0.0, 0);
    frames(2);
    EXPECT_TRUE(launched_.empty());
    EXPECT_TRUE(log.contains("notification 2: lives are full")) << log.text();
}

TEST_F(DDDesktopBackendTest, DeviceQuestionsHaveDesktopAnswers) {
    install();
    EXPECT_EQ(DDApplication::getAppVersion(), GRAVELURK_VERSION_FOR_TESTS);
    EXPECT_FALSE(DDApplication::getDeviceName().empty());
    // Only the length is checked, since the language itself depends on the machine running the
    // test.
    EXPECT_EQ(DDApplication::getLanguageCode().size(), 2u);
}

TEST_F(DDDesktopBackendTest, TheProfilePlaysFacebookAtTheNextFrame) {
    install(kProfile);
    // Asked before login on purpose: the failure must be the first answer, which shows that
    // answers keep the order of the calls.
    DDFacebook::getFriends(&delegate_);
    EXPECT_FALSE(DDFacebook::isSessionOpen());
    DDFacebook::login(&delegate_);
    // Nothing may reach the delegate from inside the call itself; both answers wait for the next
    // frame.
    EXPECT_TRUE(delegate_.answers.empty());
    frames(1);
    ASSERT_EQ(delegate_.answers.size(), 2u);
    EXPECT_EQ(delegate_.answers[0], "fbGetFriendsDidFailed(not logged in to Facebook)");
    EXPECT_EQ(delegate_.answers[1],
              "fbLoginDidFinish(100001,Ada,https://pictures.test/100001,,desktop-100001)");
    EXPECT_GT(delegate_.expiration, 1.7e9);
    EXPECT_TRUE(DDFacebook::isSessionOpen());

    delegate_.answers.clear();
    DDFacebook::getFriends(&delegate_);
    // No recipients are named, and the answer lists 100002 and 100004, the two friends whose
    // profile entry has "plays" set to true.
    DDFacebook::sendRequest("", "", "", "I'm out of lives", "", &delegate_);
    frames(1);
    EXPECT_EQ(delegate_.answers,
              (std::vector<std::string>{"fbGetFriendsDidFinish(3)",
                                        "fbSendRequstDidFinish([100002,100004])"}));
    // The third flag follows "plays" and the last text follows "devices"; for 100003 they fall
    // back to false and the empty string.
    EXPECT_EQ(delegate_.friends, (std::vector<DDFBFriend>{{false, false, true, "100002", "desktop"},
                                                          {false, false, false, "100003", ""},
                                                          {false, false, true, "100004", ""}}));

    DDFacebook::logout();
    EXPECT_FALSE(DDFacebook::isSessionOpen());
}

TEST_F(DDDesktopBackendTest, ADelegateGoneBeforeTheNextFrameHearsNothing) {
    install(kProfile);
    {
        // The inner scope destroys the delegate after the login is queued but before the frame
        // that would answer it. The queued answer must notice this, or it would call into a dead
        // object.
        RecordingDelegate leaving;
        DDFacebook::login(&leaving);
    }
    frames(1);
    // The login itself still completes; only the answer is dropped.
    EXPECT_TRUE(DDFacebook::isSessionOpen());
}

TEST_F(DDDesktopBackendTest, TheProfileSaysWhetherWeChatSharesAndWhatTheOfferWallPays) {
    install(kProfile);
    EXPECT_TRUE(DDWeixin::isInstalled());
    EXPECT_TRUE(DDWeixin::isTimeLineSupported());
    DDWeixin::shareAppLink(&delegate_, "Gravelurk", "try it", "https://store.test/g",
                           kDDWXSceneTimeline);
    int credited = 0;
    engine::NotificationCenter::getInstance().addObserver(this, DDAD::kNotification,
                                                          [&](engine::Ref*) { ++credited; });
    // Three openings for two configured credits: the third finds nothing left, so the notification
    // count stays at 2. One frame after each opening lets its credit arrive.
    for (int opening = 0; opening < 3; ++opening) {
        DDAD::showTJ();
        frames(1);
    }
    EXPECT_EQ(delegate_.answers, std::vector<std::string>{"shareAppLinkDidFinished(0,)"});
    EXPECT_EQ(credited, 2);
    // The two credits, 150 and -20, add 130 together, so the negative one has to be subtracted and
    // not ignored.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey), 630);
}

TEST_F(DDDesktopBackendTest, WithoutAProfileTheSocialServicesAnswerAsNotLoggedIn) {
    install();
    DDFacebook::login(&delegate_);
    DDFacebook::sendRequest("", "", "", "hi", "", &delegate_);
    DDFacebook::shareAppLink("a", "b", &delegate_);
    DDWeixin::shareAppLink(&delegate_, "t", "d", "u", kDDWXSceneTimeline);
    DDAD::showTJ();
    frames(1);
    const std::string refusal =
        "no Facebook account on this desktop: start gravelurk with --profile FILE";
    // One frame delivers the four answers in call order. The failed Facebook share carries no
    // message, while the WeChat answer brings a code and a text.
    EXPECT_EQ(
        delegate_.answers,
        (std::vector<std::string>{
            "fbLoginDidFailed(" + refusal + ")", "fbSendRequstDidFailed(" + refusal + ")",
            "fbShareAppLinkDidFailed()", "shareAppLinkDidFinished(-5,WeChat is not installed)"}));
    EXPECT_FALSE(DDFacebook::isSessionOpen());
    EXPECT_FALSE(DDWeixin::isInstalled());
    // The default of -1 shows that the coin key was never written, which a default of 0 could not
    // tell from a stored zero.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(DDAD::kCoinsKey, -1), -1);
}

TEST_F(DDDesktopBackendTest, AProfileThatCannotBeTakenIsToldAndEveryServiceFails) {
    struct Case {
        // The text is a std::string because some cases are built at run time, such as long runs of
        // one character.
        std::string text;
        const char* message;
    };
    // Each message names the path of the offending member and is matched as a part of the full
    // error. Column 26 in the first case is the closing brace after the trailing comma. The id
    // 18446744073709551616 has 20 digits but is 2^64, one more than an unsigned 64-bit number can
    // hold, so counting digits is not enough. The oversized file is a single byte over its limit.
    const Case cases[] = {
        {"{\"facebook\": {\"uid\": \"1\",}}", "not valid JSON: * Line 1, Column 26"},
        {"[1, 2]", "the profile: must be an object"},
        {"{\"facebok\": {}}", "facebok: unknown member"},
        {"{\"weixin\": {\"instal\nled\": true}}", "weixin.instal\\x0aled: unknown member"},
        {"{\"facebook\": {\"name\": \"Ada\"}}", "facebook.uid: is missing"},
        {"{\"facebook\": {\"uid\": 1001}}", "facebook.uid: must be a text"},
        {"{\"facebook\": {\"uid\": \"18446744073709551616\"}}",
         "facebook.uid: must be a decimal user id of at most 20 digits"},
        {"{\"facebook\": {\"uid\": \"1\", \"name\": \"A\\u0000da\"}}",
         "facebook.name: holds control characters"},
        {"{\"facebook\": {\"uid\": \"1\", \"picture\": \"file:///etc/passwd\"}}",
         "facebook.picture: must be an http or https address"},
        {"{\"facebook\": {\"uid\": \"1\", \"friends\": [{\"uid\": \"2\"}, {\"uid\": \"1\"}]}}",
         "facebook.friends[1].uid: is the player's own id"},
        {"{\"facebook\": {\"uid\": \"1\", \"friends\": [{\"uid\": \"2\", \"plays\": \"yes\"}]}}",
         "facebook.friends[0].plays: must be true or false"},
        {"{\"offerWall\": {\"credits\": [1.5]}}", "offerWall.credits[0]: must be a whole number"},
        {"{\"offerWall\": {\"credits\": [99999999999]}}", "offerWall.credits[0]"},
        {std::string(100, '[') + std::string(100, ']'), "not valid JSON: Exceeded stackLimit"},
        {"{\"facebook\": {\"uid\": \"1\", \"name\": \"" + std::string(2000, 'a') + "\"}}",
         "facebook.name: is longer than 1024 bytes"},
        {std::string(DDDesktopProfile::kMaxFileBytes + 1, ' '), "larger than 1048576 bytes"},
        {"\xff\xfe{}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Each pass rewrites profile.json and replaces the back end of the pass before.
        DDDesktopBackend& backend = install(c.text);
        EXPECT_NE(backend.profileError().find(c.message), std::string::npos)
            << c.message << " / " << backend.profileError();
        // The error must stay on one line even when the profile puts a line break into a member
        // name, which is why that case expects it written as \x0a.
        EXPECT_EQ(backend.profileError().find('\n'), std::string::npos) << backend.profileError();
        EXPECT_TRUE(log.contains(backend.profileError())) << log.text();
        delegate_.answers.clear();
        DDFacebook::login(&delegate_);
        frames(1);
        // The reason the profile was refused is also what the login failure reports.
        EXPECT_EQ(delegate_.answers,
                  std::vector<std::string>{"fbLoginDidFailed(" + backend.profileError() + ")"});
        EXPECT_FALSE(DDWeixin::isInstalled());
    }
}

TEST_F(DDDesktopBackendTest, AMissingProfileOrAFolderIsNamedInTheMessage) {
    // The second path is the temporary folder itself, which exists but is not a readable file.
    for (const std::string& path : {data_.path() + "absent.json", data_.path()}) {
        DDDesktopBackend::Settings settings;
        settings.profilePath = path;
        settings.launcher = std::make_unique<RecordingLauncher>(launched_);
        // Built directly and not put into the bridge, since only the error from construction
        // matters here.
        DDDesktopBackend backend(std::move(settings));
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the path.
        EXPECT_EQ(backend.profileError().rfind("profile " + path + ": ", 0), 0u)
            << backend.profileError();
    }
}

TEST_F(DDDesktopBackendTest, TheExitQuestionEndsTheGameOnlyOnConsent) {
    install();
    // playerQuits_ is still false here, so the first question is declined and the game must go on.
    DDSharers::showExitConfirmDlg();
    EXPECT_FALSE(engine::Director::getInstance().isEnding());
    playerQuits_ = true;
    DDSharers::showExitConfirmDlg();
    EXPECT_TRUE(engine::Director::getInstance().isEnding());
}

TEST_F(DDDesktopBackendTest, APictureSavedToTheAlbumNeverReplacesAnEarlierOne) {
    install();
    const std::string shot = data_.path() + "shot.png";
    std::ofstream(shot) << "one";
    DDSharers::saveToAlbumWithFile(shot.c_str());
    // Same file name with new content, so the second save meets an album that already holds a
    // "shot.png".
    std::ofstream(shot) << "two";
    DDSharers::saveToAlbumWithFile(shot.c_str());
    // A null path has to be tolerated; the two files checked below must come out unaffected.
    DDSharers::saveToAlbumWithFile(nullptr);
    std::ifstream first(data_.path() + "album/shot.png");
    std::ifstream second(data_.path() + "album/shot-1.png");
    std::string a, b;
    first >> a;
    second >> b;
    // The first picture keeps its name and content; the second goes beside it under the name with
    // "-1" before the extension.
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "two");
}

}  // namespace
