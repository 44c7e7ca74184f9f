/*
 * Answers the game's platform calls on a desktop. The constructor reads the profile once, and the
 * social and offer-wall calls answer from it. The Facebook calls other than login and logout also
 * need sessionOpen_, which loginFB sets and logoutFB clears. Social results are queued through
 * answerLater and reach the game by the static callbacks of DDFacebook, DDWeixin and DDAD. Web
 * pages, mail and notifications go out through one launcher, which the notifications member
 * shares.
 */
#include "bridge/desktop/DDDesktopBackend.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "bridge/DDAD.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "bridge/desktop/DDDesktopAddress.h"
#include "bridge/desktop/DDDesktopLocale.h"
#include "bridge/desktop/DDExitConfirmation.h"
#include "bridge/desktop/DDSpawnLauncher.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

// A phone's answers come back later on the main thread; these come at the next frame, which
// also runs while the game is paused.
void answerLater(std::function<void()> answer) {
    // The answer runs after the calling method has returned, so the lambdas passed here capture
    // copies and never references to that method's locals.
    engine::Director::getInstance().performInMainThread(std::move(answer));
}

// Building a std::string from a null pointer is undefined, so a null argument from the game
// becomes an empty text.
std::string textOf(const char* text) {
    return text ? text : "";
}

// A friend's access token is never known; the player's own is a stand-in the server may keep.
std::string accessTokenFor(const DDDesktopProfile::Facebook& facebook) {
    // A profile with uid "42" and no token gives "desktop-42", so the result is the same at each
    // login.
    return facebook.accessToken.empty() ? "desktop-" + facebook.uid : facebook.accessToken;
}

// Tokens of the phone's SDK last about two months.
double expirationFromNow() {
    // Unix time in seconds plus 60 days, that is 5184000 seconds.
    return static_cast<double>(std::time(nullptr)) + 60.0 * 24 * 60 * 60;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// launcher_ must stay declared before notifications_, which keeps a reference to the launcher and
// is destroyed first. After this the launcher in settings_ has been moved out, so use launcher_.
DDDesktopBackend::DDDesktopBackend(Settings settings)
    : settings_(std::move(settings)),
      launcher_(settings_.launcher ? std::move(settings_.launcher)
                                   : std::make_unique<DDSpawnLauncher>()),
      device_(settings_.devicePaths),
      notifications_(*launcher_) {
    // A profile that fails to load leaves profile_ at its defaults, because load writes its result
    // only on success. The backend still starts, and profileError_ keeps the reason for later
    // answers.
    if (!settings_.profilePath.empty() &&
        !DDDesktopProfile::load(settings_.profilePath, profile_, profileError_)) {
        engine::logError(profileError_ + "; the social services answer as failed");
    }
}

DDDesktopBackend::~DDDesktopBackend() = default;

std::string DDDesktopBackend::loginRefusal() const {
    // Asked first because a failed load also leaves profile_.facebook empty, and would otherwise
    // be reported as a missing account.
    if (!profileError_.empty()) {
        return profileError_;
    }
    if (!profile_.facebook) {
        return "no Facebook account on this desktop: start gravelurk with --profile FILE";
    }
    // Reached when an account exists but loginFB has not been called, or logoutFB has closed the
    // session.
    return "not logged in to Facebook";
}

void DDDesktopBackend::loginFB() {
    if (!profile_.facebook) {
        answerLater([error = loginRefusal()] { DDFacebook::didLoginFail(error); });
        return;
    }
    // Set at once rather than in the queued answer, so a getFriendsFB call made in the same frame
    // already finds the session open. This is the one place that opens it, and only after the
    // account check: an open session therefore implies that profile_.facebook holds a value.
    sessionOpen_ = true;
    const DDDesktopProfile::Facebook& me = *profile_.facebook;
    answerLater([uid = me.uid, name = me.name, picture = me.picture, token = accessTokenFor(me),
                 expiration = expirationFromNow()] {
        DDFacebook::didLoginFinish(uid, name, picture, "", token, expiration);
    });
}

void DDDesktopBackend::logoutFB() {
    sessionOpen_ = false;
}

void DDDesktopBackend::getFriendsFB() {
    if (!sessionOpen_) {
        answerLater([error = loginRefusal()] { DDFacebook::didGetFriendsFail(error); });
        return;
    }
    // Reading the optional without a check relies on loginFB opening a session only when there is
    // an account.
    answerLater(
        [friends = profile_.facebook->friends] { DDFacebook::didGetFriendsFinish(friends); });
}

void DDDesktopBackend::sendRequestFB(const char* /*first*/, const char* /*second*/,
                                     const char* /*third*/, const char* message,
                                     const char* /*fifth*/) {
    if (!sessionOpen_) {
        answerLater([error = loginRefusal()] { DDFacebook::didSendRequestFail(error); });
        return;
    }
    // No picker on a desktop: the request goes to every friend who plays, and the answer lists
    // them the way the phone's request dialog does.
    std::string recipients = "[";
    // With players 11 and 13 and a friend 12 who does not play, this builds "[11,13]". A size
    // above 1 means an id already follows the bracket, so a comma is due. With no playing friend
    // the result is "[]", and the request still finishes as a success.
    for (const DDFBFriend& pal : profile_.facebook->friends) {
        if (pal.installed) {
            recipients += (recipients.size() > 1 ? "," : "") + pal.uid;
        }
    }
    recipients += "]";
    engine::logInfo("Facebook request to " + recipients + ": " + textOf(message));
    answerLater([recipients] { DDFacebook::didSendRequestFinish(recipients); });
}

// Nothing leaves the machine: the link is written to the log and the game is told that the share
// finished.
void DDDesktopBackend::shareAppLinkFB(const char* first, const char* second) {
    if (!sessionOpen_) {
        answerLater([] { DDFacebook::didShareAppLinkFail(); });
        return;
    }
    engine::logInfo("Facebook link shared: " + textOf(first) + " " + textOf(second));
    answerLater([] { DDFacebook::didShareAppLinkFinish(); });
}

void DDDesktopBackend::sharePictureFB(const char* first, const char* second) {
    if (!sessionOpen_) {
        answerLater([] { DDFacebook::didSharePictureFail(); });
        return;
    }
    engine::logInfo("Facebook picture shared: " + textOf(first) + " " + textOf(second));
    answerLater([] { DDFacebook::didSharePictureFinish(); });
}

void DDDesktopBackend::shareAppLinkWX(const char* title, const char* /*description*/,
                                      const char* url, int scene, const char* /*image*/) {
    // The timeline scene needs both flags, the other scenes only the installed one. With installed
    // true and timeline false, a timeline share is refused while a share to another scene is
    // posted.
    const bool posted =
        profile_.weixinInstalled && (scene != kDDWXSceneTimeline || profile_.weixinTimeline);
    if (!posted) {
        answerLater([] {
            DDWeixin::didShareAppLinkFinish(kDDWXErrCodeUnsupport, "WeChat is not installed");
        });
        return;
    }
    engine::logInfo("WeChat share to scene " + std::to_string(scene) + ": " + textOf(title) + " " +
                    textOf(url));
    answerLater([] { DDWeixin::didShareAppLinkFinish(kDDWXSuccess, ""); });
}

void DDDesktopBackend::setLocalNotification(int id, const char* title, const char* text,
                                            int seconds) {
    notifications_.schedule(id, textOf(title), textOf(text), seconds);
}

void DDDesktopBackend::cancelLocalNotification(int id) {
    notifications_.cancel(id);
}

void DDDesktopBackend::openURL(const char* url) {
    std::string reason;
    const std::string address = textOf(url);
    // The check comes before the launch, so a refused address is only logged. A null url has
    // become an empty text by now and is refused too, being neither web nor mail.
    if (DDDesktopAddress::classify(address, reason) == DDDesktopAddress::Kind::Refused) {
        engine::logWarning("address not opened (" + reason + "): " + address);
        return;
    }
    launcher_->launch({kOpener, address});
}

std::string DDDesktopBackend::getAppVersion() {
    return GRAVELURK_VERSION;
}

std::string DDDesktopBackend::getAppID() {
    return "org.gravelurk.game";
}

std::string DDDesktopBackend::getLanguageCode() {
    // The override passes through languageOf like a locale name: "DE" gives "de", and "xyz" falls
    // back to "en".
    return DDDesktopLocale::languageOf(settings_.languageOverride.empty()
                                           ? DDDesktopLocale::localeName()
                                           : settings_.languageOverride);
}

std::string DDDesktopBackend::getCountryCode() {
    // The language override has no say here: with "de" set on a ja_JP desktop the game gets
    // language "de" and country "JP".
    return DDDesktopLocale::countryOf(DDDesktopLocale::localeName());
}

void DDDesktopBackend::showTJ() {
    // creditsPaid_ is the index of the next credit to pay, so credits of 100 and 50 are paid by
    // the first two calls and the third only logs. The comparison also covers an empty list. The
    // index is kept in memory, so a new backend starts again at the first credit.
    if (creditsPaid_ >= profile_.offerWallCredits.size()) {
        engine::logInfo("offer wall: no offers left on this desktop");
        return;
    }
    const int amount = profile_.offerWallCredits[creditsPaid_++];
    engine::logInfo("offer wall pays " + std::to_string(amount) + " coins");
    answerLater([amount] { DDAD::changeTotalMoney(amount); });
}

void DDDesktopBackend::showExitConfirmDlg() {
    // The answer is needed within the call, so this does not go through answerLater.
    const bool quit = settings_.confirmExit ? settings_.confirmExit() : DDExitConfirmation::ask();
    if (quit) {
        engine::Director::getInstance().end();
    }
}

void DDDesktopBackend::shareByEmailWithFile(const char* file, const char* subject,
                                            const char* body) {
    // Each option and each value is an element of its own, so a subject with spaces stays one
    // argument. A null subject, body or file leaves its option out.
    std::vector<std::string> arguments = {kMailer, "--utf8"};
    if (subject) {
        arguments.insert(arguments.end(), {"--subject", subject});
    }
    if (body) {
        arguments.insert(arguments.end(), {"--body", body});
    }
    if (file) {
        std::error_code failure;
        // A file that does not exist gives up the whole mail rather than sending it without its
        // attachment.
        if (!std::filesystem::is_regular_file(file, failure)) {
            engine::logWarning(std::string("mail not composed: no file ") + file);
            return;
        }
        // A relative path holds only against this process's current folder, so the mail program is
        // given the absolute one.
        arguments.insert(arguments.end(),
                         {"--attach", std::filesystem::absolute(file, failure).string()});
    }
    launcher_->launch(arguments);
}

std::string DDDesktopBackend::albumFolder() const {
    if (!settings_.albumDir.empty()) {
        return settings_.albumDir;
    }
    const char* home = std::getenv("HOME");
    // An empty result means there is no place for pictures, and saveToAlbumWithFile then refuses
    // to save.
    return home && *home ? std::string(home) + "/Pictures/Gravelurk" : std::string();
}

void DDDesktopBackend::saveToAlbumWithFile(const char* file) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const std::string folder = albumFolder();
    if (!file || !fs::is_regular_file(file, failure) || folder.empty()) {
        engine::logWarning("picture not saved to the album: " + textOf(file));
        return;
    }
    // The result is not tested here: if the folder could not be made, copy_file fails below and
    // its reason is logged.
    fs::create_directories(folder, failure);
    const fs::path source(file);
    fs::path target = fs::path(folder) / source.filename();
    // Never replace a picture saved before.
    for (int copy = 1; fs::exists(target, failure); ++copy) {
        // When "shot.png" is taken, "shot-1.png" is tried, then "shot-2.png", until a name is
        // free.
        target = fs::path(folder) / (source.stem().string() + "-" + std::to_string(copy) +
                                     source.extension().string());
    }
    // Without options copy_file refuses an existing target, so a file that appears after the
    // search for a free name is not overwritten either.
    if (!fs::copy_file(source, target, failure)) {
        engine::logWarning("picture not saved to " + target.string() + ": " + failure.message());
        return;
    }
    engine::logInfo("picture saved to " + target.string());
}
