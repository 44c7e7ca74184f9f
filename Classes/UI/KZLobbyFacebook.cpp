// The lobby's friends' button: binding the player to Facebook, and the light and badge that
// show friends' lives waiting once bound.

#include "Classes/UI/KZASLivesDlg.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZScreenParts.h"
#include "bridge/DDFacebook.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "server/BKDataShare.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHBadgeNumber.h"
#include "ui/widget/SHSpriteWeb.h"

namespace {

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

}  // namespace

// Switches the button from its login look to its messages look. Used when the lobby is built for a
// player already bound, and again right after a binding succeeds.
void KZLobbyScene::updateFaceBookImg() {
    KZScreenParts::setNormalPicture(facebookButton_, "message1.png");
    KZScreenParts::setSelectedPicture(facebookButton_, "message2.png");
    // No friends' messages yet: the button waits, showing its disabled picture.
    facebookButton_->setEnabled(false);
    const std::string picture =
        engine::UserDefault::getInstance()->getStringForKey(SHStoredKeys::kFacebookHeadUrl, "");
    // With no stored address the avatar gets a null one and only the placeholder's name.
    avatar_->setImage(picture.empty() ? nullptr : picture.c_str(), "touxiang1.png");
}

void KZLobbyScene::ShowASLife() {
    BKDataShare* polls = BKDataShare::shareData();
    // Follows the same precedence as the friends' list, so the badge matches the rows the dialog
    // will show: 0 received and 3 asked for gives 3, while 2 received and 3 asked for gives 2.
    std::size_t waiting = polls->getLifeReceives().friends.size();
    if (waiting == 0) {
        waiting = polls->getLifeRequests().friends.size();
    }
    // Leaves the button as it is; putting the light and badge away is the work of UnShowASLife.
    if (waiting < 1) {
        return;
    }
    facebookButton_->setEnabled(true);
    badge_->setNumber(static_cast<int>(waiting));
    badge_->setVisible(true);
    messagesShown_ = true;
    schedule([this](float seconds) { ShowLight(seconds); }, "KZLobbyScene::ShowLight",
             kLightSeconds);
    // Lit now, so the first blink half a second later puts it out.
    lightOn_ = true;
    facebookLight_->setVisible(true);
}

void KZLobbyScene::ShowLight(float /*seconds*/) {
    lightOn_ = !lightOn_;
    facebookLight_->setVisible(lightOn_);
}

void KZLobbyScene::UnShowASLife() {
    // The blink stops before the light is hidden, or its next step would show the light again.
    unschedule("KZLobbyScene::ShowLight");
    lightOn_ = false;
    facebookLight_->setVisible(false);
    messagesShown_ = false;
    badge_->setVisible(false);
    facebookButton_->setEnabled(false);
}

void KZLobbyScene::clickFacebook(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // The stored flag tells whether the player is bound. A bound player gets the dialog only while
    // messages are shown, so it does not open on an empty list; an unbound one starts the login.
    if (engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                          false)) {
        if (messagesShown_) {
            SHUI::SHDialogQueue::shareQueue()->addDialog(KZASLivesDlg::create());
        }
        return;
    }
    loginToFacebook();
}

void KZLobbyScene::loginToFacebook() {
    // Stays up through the login, the friends request and the upload. Both ways out,
    // uploadFaceBookDidFinishUI and ErrorDlg, hide it again.
    BRUtility::showActivity(true, text("Please wait a moment..."), true);
    DDFacebook::login(this);
}

void KZLobbyScene::fbLoginDidFinish(const std::string& userId, const std::string& name,
                                    const std::string& pictureUrl, const std::string& /*unused*/,
                                    const std::string& accessToken, double expiration) {
    // First half of the bind request; fbGetFriendsDidFinish adds the friends and sends it.
    bindRequest_.facebookuid = userId;
    bindRequest_.nickname = name;
    bindRequest_.accesstoken = accessToken;
    bindRequest_.expirationdate = expiration;
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // Saved before the server has accepted the binding, so updateFaceBookImg finds the picture's
    // address later. The flag that marks the player as bound is not touched here.
    preferences->setStringForKey(SHStoredKeys::kFacebookNick, name);
    preferences->setStringForKey(SHStoredKeys::kFacebookHeadUrl, pictureUrl);
    preferences->flush();
    DDFacebook::getFriends(this);
}

void KZLobbyScene::fbGetFriendsDidFinish(const std::vector<DDFBFriend>& friends) {
    bindRequest_.fillData();
    // Builds the bracketed list by hand, with the ids unquoted: friends 12 and 34 give [12,34],
    // and no friends give [].
    std::string ids = "[";
    for (std::size_t i = 0; i < friends.size(); ++i) {
        ids += (i == 0 ? "" : ",") + friends[i].uid;
    }
    bindRequest_.fbuids = ids + "]";
    uploadInterface_.uploadFacebook(bindRequest_);
}

void KZLobbyScene::uploadFacebookDidFinish(const BKDataRcvBindFacebook& answer, BKNetInterface*) {
    // Both outcomes are handed to the next frame, so the activity and dialogs change in the
    // layer's own scheduled step and not inside the network callback.
    if (answer.status == 1) {
        nextFrame("KZLobbyScene::uploadFaceBookDidFinishUI",
                  &KZLobbyScene::uploadFaceBookDidFinishUI);
    } else {
        nextFrame("KZLobbyScene::ErrorDlg", &KZLobbyScene::ErrorDlg);
    }
}

void KZLobbyScene::fbLoginDidFailed(const std::string& /*error*/) {
    nextFrame("KZLobbyScene::ErrorDlg", &KZLobbyScene::ErrorDlg);
}

void KZLobbyScene::fbGetFriendsDidFailed(const std::string& /*error*/) {
    nextFrame("KZLobbyScene::ErrorDlg", &KZLobbyScene::ErrorDlg);
}

void KZLobbyScene::uploadFaceBookDidFinishUI() {
    BRUtility::hideActivity();
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // Stored before the polls start, because onExit stops them only for a bound player; without
    // the flag they would run on after the lobby is left.
    preferences->setBoolForKey(SHStoredKeys::kAcquireFbFriendList, true);
    preferences->flush();
    BKDataShare::shareData()->StartLifeSchedule();
    updateFaceBookImg();
}

void KZLobbyScene::ErrorDlg() {
    BRUtility::hideActivity();
    // The alert reports to this layer, so OK reaches dialogWillCloseWithButton and starts the
    // whole login again, while Cancel leaves the player unbound.
    BRUtility::alert(text("Tips").c_str(),
                     text("Error occurs while facebook's authorization, please retry."),
                     KZDialog::kButtonOK | KZDialog::kButtonCancel, this);
}

void KZLobbyScene::dialogWillCloseWithButton(KZDialog* /*dialog*/, int button) {
    if (button == KZDialog::kClickedOK) {
        loginToFacebook();
    }
}
