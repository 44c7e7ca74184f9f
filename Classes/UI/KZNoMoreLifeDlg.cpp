/*
 * Builds the out-of-lives dialog and runs the ways out of it: sharing on Weixin, asking Facebook
 * friends for a life, or opening the shop. init() fixes the social route once, and OnConnect()
 * then follows it. The Facebook route is a chain of callbacks: login, friend list, upload of the
 * binding to the server, the request to friends, and lastly a report of the chosen recipients to
 * the server. A failure at any of these steps goes to showError(), whose dialog can start the
 * chain again through OnConnect(). Answers store their result in members or preferences, and the
 * visible work then runs through nextFrame(). The two server interfaces call back into this
 * dialog, so cancelRequests() detaches them before it goes away.
 */
#include "Classes/UI/KZNoMoreLifeDlg.h"

#include <cstdio>

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZShopCell.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "server/BKDefaults.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

const char* const kCountdownKey = "KZNoMoreLifeDlg::updateCountdown";
const char* const kNextFrameKey = "KZNoMoreLifeDlg::nextFrame";

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

// The localised text with a number where its "%u" (or "%d") stands.
std::string withNumber(const std::string& format, unsigned number) {
    // "%u" is looked for first, and only one mark is replaced. "You have got %u lives" with 3
    // gives "You have got 3 lives".
    for (const char* mark : {"%u", "%d"}) {
        const std::size_t at = format.find(mark);
        if (at != std::string::npos) {
            // The + 2 skips both characters of the mark.
            return format.substr(0, at) + std::to_string(number) + format.substr(at + 2);
        }
    }
    // A translation without a mark is shown as it stands, without the number.
    return format;
}

engine::LabelTTF* boxLabel(const std::string& shown, float size, float width, float height) {
    return engine::LabelTTF::create(shown, "Helvetica-Bold", size, {width, height},
                                    engine::TextHAlignment::Center, engine::TextVAlignment::Center);
}

std::string countdownText() {
    return text("Next Life") + "  " +
           BKDataShare::formatlastTime(BKDataShare::shareData()->getLastTimeOfLifeCountdown());
}

template <typename Interface>
engine::RefPtr<Interface> makeInterface() {
    // The pointer takes its own reference before release() drops the one from new, which leaves
    // the pointer as the sole owner. Releasing first would destroy the object.
    engine::RefPtr<Interface> made(new Interface());
    made->release();
    return made;
}

}  // namespace

KZNoMoreLifeDlg* KZNoMoreLifeDlg::create() {
    return engine::createAutoreleased<KZNoMoreLifeDlg>();
}

KZNoMoreLifeDlg::~KZNoMoreLifeDlg() {
    // cleanup() normally does this already, but a dialog whose init() failed may never have been
    // on stage. Cancelling twice does no harm.
    cancelRequests();
}

bool KZNoMoreLifeDlg::init() {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    // Created ahead of the early return for missing pictures below. A failure in the base class
    // leaves both pointers null, which is why cancelRequests() tests them.
    lives_ = makeInterface<BKInterfaceLife>();
    upload_ = makeInterface<BKInterfaceUpload>();
    // Weixin is offered only if the app is installed, can post to the timeline and the game runs
    // in Chinese; otherwise the dialog uses Facebook. The choice holds for the life of the dialog,
    // so the icon, the texts and OnConnect() stay in agreement.
    weixinMode_ = DDWeixin::isInstalled() && DDWeixin::isTimeLineSupported() &&
                  SHLanguages::curLanguages()->getLanguageType() == SHLanguages::kChinese;
    const SHPlatform* platform = SHPlatform::sharedPlatform();
    const auto u = [platform](float value) { return platform->getUIValue(value); };
    const engine::Size device = platform->getDeviceSize();
    const float cx = device.width / 2.0f;
    const float cy = device.height / 2.0f;
    // Read once for the layout. The dialog can also be opened with lives in hand, and then it
    // shows another picture and no countdown.
    const bool livesLeft = BKDataShare::shareData()->lives() > 0;

    engine::Sprite* background = SHSpriteFile::create("shoufabar1.png");
    picture_ =
        SHSpriteFile::create(KZScreenParts::localised(livesLeft ? "getmore.png" : "nomore.png"));
    engine::Sprite* heart = SHSpriteFile::create("licon.png");
    engine::MenuItemSprite* ask = KZScreenParts::localisedButton(
        "af1.png", "af2.png", [this](engine::Ref* sender) { OnConnect(sender); });
    engine::MenuItemSprite* shop = KZScreenParts::localisedButton(
        "lf1.png", "lf2.png", [this](engine::Ref* sender) { OnLife(sender); });
    engine::MenuItemSprite* close =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { OnClose(sender); });
    serviceIcon_ = SHSpriteFile::create(weixinMode_ ? "weixin.png" : "facebook.png");
    // Everything is created before anything is added, so one missing picture makes init() fail
    // without a half-built panel.
    if (!background || !picture_ || !heart || !ask || !shop || !close || !serviceIcon_) {
        return false;
    }
    background->setPosition(cx, cy);
    addChild(background);
    setPanel(background);
    picture_->setPosition(cx + u(3.0f), cy + u(97.0f));
    addChild(picture_);
    heart->setPosition(cx, cy + u(63.0f));
    addChild(heart);

    const std::string message =
        weixinMode_
            ? withNumber("您可以分享到微信朋友圈获取%d条生命,或者你也可以购买生命包立即继续游戏.",
                         BKDefaults::weixinPlusLives)
            : text(
                  "You can ask your friends for extra lives or buy a full set "
                  "instantly to continue playing.");
    messageLabel_ = boxLabel(message, u(12.0f), u(200.0f), u(60.0f));
    messageLabel_->setColor({255, 255, 255});
    messageLabel_->setPosition(cx, cy + u(20.0f));
    addChild(messageLabel_);
    countdownLabel_ = boxLabel(countdownText(), u(16.0f), u(200.0f), u(50.0f));
    countdownLabel_->setColor({255, 255, 255});
    countdownLabel_->setPosition(cx, cy - u(30.0f));
    addChild(countdownLabel_);

    const engine::Point askAt(cx - u(55.0f), cy - u(80.0f));
    ask->setPosition(askAt);
    shop->setPosition(cx + u(55.0f), cy - u(80.0f));
    const engine::Size panel = background->getContentSize();
    // Anchored by its top right corner. The panel is centred on cx, cy, so half its size reaches
    // its corner, and the button sticks out 10 units beyond that on both axes.
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(cx + panel.width / 2.0f + u(10.0f), cy + panel.height / 2.0f + u(10.0f));
    addChild(KZScreenParts::menuAtOrigin({ask, shop, close}));
    serviceIcon_->setScale(0.6f);
    // Placed from the button's centre: the icon sits 33 units to its left and the label 12 to its
    // right, so moving askAt moves all three together.
    serviceIcon_->setPosition(askAt.x - u(33.0f), askAt.y);
    addChild(serviceIcon_);
    askLabel_ =
        boxLabel(text(weixinMode_ ? "分享到微信" : "Ask friends"), u(12.0f), u(100.0f), u(50.0f));
    askLabel_->setPosition(askAt.x + u(12.0f), askAt.y);
    addChild(askLabel_);
    // Sixteen bytes hold the plus sign, the ten digits of the largest 32-bit number and the
    // terminator.
    char lives[16];
    std::snprintf(lives, sizeof lives, "+%u", KZShopCell::kLivesForSale);
    engine::LabelTTF* shopLabel = boxLabel(lives, u(16.0f), u(200.0f), u(50.0f));
    shopLabel->setColor({0, 0, 0});
    shopLabel->setPosition(cx + u(63.0f), cy - u(80.0f));
    addChild(shopLabel);

    // The timer is needed only while the player waits for a life.
    if (livesLeft) {
        showLivesLeft();
    } else {
        schedule([this](float seconds) { updateCountdown(seconds); }, kCountdownKey,
                 kCountdownSeconds);
    }
    return true;
}

// Hides the countdown and drops the message from 20 units above the centre to the centre, into the
// space left free. Both labels must exist already. Repeated calls change nothing further.
void KZNoMoreLifeDlg::showLivesLeft() {
    const engine::Size device = SHPlatform::sharedPlatform()->getDeviceSize();
    countdownLabel_->setVisible(false);
    messageLabel_->setPosition(device.width / 2.0f, device.height / 2.0f);
}

void KZNoMoreLifeDlg::updateCountdown(float /*seconds*/) {
    countdownLabel_->setString(countdownText());
    // A life may arrive while the dialog is open, and the panel then takes on the look init()
    // gives it when lives are left. If the picture can't be loaded, the old one stays.
    if (BKDataShare::shareData()->lives() >= 1) {
        showLivesLeft();
        if (engine::Texture2D* texture =
                SHSpriteFile::texture(KZScreenParts::localised("getmore.png"))) {
            picture_->setTexture(texture);
        }
    }
}

// Puts the work off to the next frame with a zero delay. The work is moved into the scheduled
// function, so whatever it captures must still be valid then; callers capture this and plain
// values.
void KZNoMoreLifeDlg::nextFrame(std::function<void()> work) {
    scheduleOnce([work = std::move(work)](float) { work(); }, kNextFrameKey, 0.0f);
}

void KZNoMoreLifeDlg::OnConnect(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // The outcome of the share comes back in shareAppLinkDidFinished().
    if (weixinMode_) {
        DDWeixin::shareAppLink(this, text("Gravelurk").c_str(),
                               text("Gravelurk is awesome, do you want to try it now?").c_str(),
                               kStorePageURL, kDDWXSceneTimeline);
        return;
    }
    // An open session alone isn't enough: the stored flag is set only once the server has accepted
    // the binding. Without it the whole login chain runs again.
    if (DDFacebook::isSessionOpen() && engine::UserDefault::getInstance()->getBoolForKey(
                                           SHStoredKeys::kAcquireFbFriendList, false)) {
        sendFacebookRequest();
        return;
    }
    // The waiting indicator stays up through login, friend list and upload, until success,
    // showError() or OnClose() hides it.
    BRUtility::showActivity(true, text("Please wait a moment..."), true);
    DDFacebook::login(this);
}

void KZNoMoreLifeDlg::sendFacebookRequest() {
    DDFacebook::sendRequest(
        "", "", "", text("I'm out of lives, could you please send me one?").c_str(), "", this);
}

void KZNoMoreLifeDlg::fbLoginDidFinish(const std::string& userId, const std::string& name,
                                       const std::string& pictureUrl, const std::string& /*unused*/,
                                       const std::string& accessToken, double expiration) {
    // Kept in members because the friend list arrives in a later callback, and the upload needs
    // both together.
    facebookUid_ = userId;
    facebookName_ = name;
    accessToken_ = accessToken;
    expiration_ = expiration;
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setStringForKey(SHStoredKeys::kFacebookNick, name);
    preferences->setStringForKey(SHStoredKeys::kFacebookHeadUrl, pictureUrl);
    preferences->flush();
    DDFacebook::getFriends(this);
}

void KZNoMoreLifeDlg::fbLoginDidFailed(const std::string& /*error*/) {
    showError(Failure::Login);
}

void KZNoMoreLifeDlg::fbGetFriendsDidFinish(const std::vector<DDFBFriend>& friends) {
    bindRecord_.fillData(facebookUid_, facebookName_, accessToken_, expiration_, friends);
    upload_->setDelegate(this);
    upload_->uploadFacebook(bindRecord_);
}

void KZNoMoreLifeDlg::fbGetFriendsDidFailed(const std::string& /*error*/) {
    showError(Failure::Login);
}

void KZNoMoreLifeDlg::uploadFacebookDidFinish(const BKDataRcvBindFacebook& result,
                                              BKNetInterface*) {
    // A status of 1 means success. On any other the flag stays unset, so the next try starts from
    // login.
    if (result.status != 1) {
        showError(Failure::Login);
        return;
    }
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setBoolForKey(SHStoredKeys::kAcquireFbFriendList, true);
    preferences->flush();
    nextFrame([this] {
        BRUtility::hideActivity();
        engine::NotificationCenter::getInstance().postNotification(
            "NOTIFICATION_FACEBOOK_LOGGEDIN");
        BKDataShare::shareData()->StartLifeSchedule();
        // The player tapped to ask friends, so the request follows at once without a second tap.
        sendFacebookRequest();
    });
}

void KZNoMoreLifeDlg::fbSendRequstDidFinish(const std::string& result) {
    recipients_ = result;
    // An empty list means that no friend was chosen, so there is nothing to report to the server
    // and no message is shown.
    if (recipients_ == "[]") {
        return;
    }
    nextFrame([this] {
        BRUtility::showActivity(true, text("Please wait a moment..."), true);
        BKDataSendAskLife ask;
        ask.fillData();
        ask.ids = recipients_;
        lives_->setDelegate(this);
        lives_->askLife(ask);
    });
}

void KZNoMoreLifeDlg::fbSendRequstDidFailed(const std::string& /*error*/) {
    showError(Failure::Send);
}

void KZNoMoreLifeDlg::askLifeDidFinish(const BKDataRcv& result, BKNetInterface*) {
    if (result.status != 1) {
        showError(Failure::Send);
        return;
    }
    nextFrame([this] {
        BRUtility::hideActivity();
        // The reference is kept so that dialogWillCloseWithButton() can tell this dialog from the
        // error dialog by its address.
        requestSentDialog_ = engine::RefPtr<KZDialog>(KZDialog::create(
            text("Tips").c_str(), text("Request has been sent"), KZDialog::kButtonOK, this));
        if (requestSentDialog_) {
            SHUI::SHDialogQueue::shareQueue()->insertDialog(requestSentDialog_.get(), 0);
        }
    });
}

void KZNoMoreLifeDlg::showError(Failure failure) {
    // The failure is captured by value, since the parameter is gone by the next frame.
    nextFrame([this, failure] {
        BRUtility::hideActivity();
        const char* message = failure == Failure::Login
                                  ? "Error occurs while facebook's authorization, please retry."
                                  : "Send request failed, please retry.";
        errorDialog_ = engine::RefPtr<KZDialog>(
            KZDialog::create(text("Tips").c_str(), text(message),
                             KZDialog::kButtonOK | KZDialog::kButtonCancel, this));
        if (errorDialog_) {
            SHUI::SHDialogQueue::shareQueue()->insertDialog(errorDialog_.get(), 0);
        }
    });
}

void KZNoMoreLifeDlg::shareAppLinkDidFinished(DDWXErrCode code, const char* message) {
    // Backing out of the share is the player's own choice, so it ends without a message.
    if (code == kDDWXErrCodeUserCancel) {
        return;
    }
    shareCode_ = code;
    if (code != kDDWXSuccess) {
        // The text is copied into a member because the pointer may not outlive this callback. A
        // null or empty message falls back to the general one.
        shareMessage_ = message && *message ? message : text("Send request failed, please retry.");
    }
    nextFrame([this] {
        if (shareCode_ != kDDWXSuccess) {
            BRUtility::alert(text("Tips").c_str(), shareMessage_, KZDialog::kButtonOK, nullptr);
            return;
        }
        BKDataShare* shared = BKDataShare::shareData();
        // Lives are granted only below the full count, read at the moment of granting. A player
        // already at or above it gets a plain confirmation instead.
        if (shared->lives() < BKDefaults::fullLives) {
            shared->lifeIncrease(BKDefaults::weixinPlusLives);
            BRUtility::alert(text("Tips").c_str(),
                             withNumber(text("You have got %u lives"), BKDefaults::weixinPlusLives),
                             KZDialog::kButtonOK, nullptr);
        } else {
            BRUtility::alert(text("Tips").c_str(), text("Request has been sent"),
                             KZDialog::kButtonOK, nullptr);
        }
    });
}

void KZNoMoreLifeDlg::dialogWillCloseWithButton(KZDialog* dialog, int button) {
    // Any button on the confirmation closes this dialog too. On the error dialog only OK tries
    // again, and OnConnect() picks up at login or at the request, depending on how far the binding
    // got.
    if (dialog == requestSentDialog_.get()) {
        close();
    } else if (dialog == errorDialog_.get() && button == KZDialog::kClickedOK) {
        OnConnect(nullptr);
    }
}

void KZNoMoreLifeDlg::OnLife(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::popShop();
}

void KZNoMoreLifeDlg::OnClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // A request may still be pending, and its indicator would otherwise stay on screen after the
    // dialog has gone.
    BRUtility::hideActivity();
    close();
}

void KZNoMoreLifeDlg::cleanup() {
    cancelRequests();
    SHUI::SHDialogBase::cleanup();
}

void KZNoMoreLifeDlg::cancelRequests() {
    if (lives_) {
        // The delegate is cleared before cancelling, so that the interface has no way back to this
        // dialog even while it cancels.
        lives_->setDelegate(nullptr);
        lives_->cancelAskLife();
    }
    if (upload_) {
        upload_->setDelegate(nullptr);
        upload_->cancelUploadFacebook();
    }
}
