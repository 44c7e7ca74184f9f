#pragma once

#include <string>

#include "bridge/DDFacebookDelegate.h"
#include "bridge/DDWeixinDelegate.h"
#include "engine/base/RefPtr.h"
#include "server/data/BKDataSendAskLife.h"
#include "server/data/BKDataSendBindFacebook.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceUpload.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
}  // namespace engine

class KZNoMoreLifeDlgDelegate {
public:
    virtual ~KZNoMoreLifeDlgDelegate() = default;
};

// Shown when a level is started without lives, or from the lobby's lives button: the time to
// the next life while none is left, the coin shop's lives, and one social way to more lives. In
// Chinese with WeChat able to post to the timeline, a timeline share gives a life; everywhere
// else friends are asked through Facebook, which the game server records, after the player has
// logged in to Facebook and the account is bound at the server. The picture and the countdown
// follow the refill tick. Going away, the dialog unregisters from Facebook and WeChat and
// cancels its requests, so no late answer reaches it.
class KZNoMoreLifeDlg : public SHUI::SHDialogBase,
                        public KZDialogDelegate,
                        public DDWeixinDelegate,
                        public DDFacebookDelegate,
                        public BKInterfaceUploadDelegate,
                        public BKInterfaceLifeDelegate {
public:
    static KZNoMoreLifeDlg* create();
    bool init() override;

    void OnConnect(engine::Ref* sender);
    void OnLife(engine::Ref* sender);
    void OnClose(engine::Ref* sender);
    void updateCountdown(float seconds);

    void fbLoginDidFailed(const std::string& error) override;
    void fbLoginDidFinish(const std::string& userId, const std::string& name,
                          const std::string& pictureUrl, const std::string& unused,
                          const std::string& accessToken, double expiration) override;
    void fbGetFriendsDidFailed(const std::string& error) override;
    void fbGetFriendsDidFinish(const std::vector<DDFBFriend>& friends) override;
    void fbSendRequstDidFinish(const std::string& result) override;
    void fbSendRequstDidFailed(const std::string& error) override;
    void askLifeDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void uploadFacebookDidFinish(const BKDataRcvBindFacebook& result, BKNetInterface*) override;
    virtual void shareAppLinkDidFinishedUI();
    void shareAppLinkDidFinished(DDWXErrCode code, const char* message) override;
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;
    virtual KZNoMoreLifeDlgDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KZNoMoreLifeDlgDelegate* delegate) { delegate_ = delegate; }

    void close() override;
    void cleanup() override;

    bool isWeixinMode() const { return weixinMode_; }
    engine::LabelTTF* getCountdownLabel() const { return countdownLabel_; }
    engine::LabelTTF* getMessageLabel() const { return messageLabel_; }
    engine::LabelTTF* getAskLabel() const { return askLabel_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getServiceIcon() const { return serviceIcon_; }
    const std::string& getRecipients() const { return recipients_; }

    static constexpr float kCountdownSeconds = 1.0f;

private:
    using SHUI::SHDialogBase::initWithColor;
    void showLivesLeft();
    void sendFacebookRequest();
    void loginErrorDialog();
    void sendErrorDialog();
    void errorDialog(const char* message);
    // No answer of Facebook, WeChat or the server reaches this dialog any more.
    void stopListening();
    void later(const char* key, void (KZNoMoreLifeDlg::*step)());

    bool weixinMode_ = false;
    int shareCode_ = 0;
    std::string shareMessage_;
    engine::LabelTTF* countdownLabel_ = nullptr;
    engine::LabelTTF* messageLabel_ = nullptr;
    engine::LabelTTF* askLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* serviceIcon_ = nullptr;
    engine::RefPtr<KZDialog> errorDialog_;
    engine::RefPtr<KZDialog> requestSentDialog_;
    BKInterfaceLife lives_;
    std::string facebookUid_;
    std::string facebookName_;
    std::string accessToken_;
    double expirationDate_ = 0.0;
    BKDataSendBindFacebook bindRecord_;
    BKInterfaceUpload upload_;
    std::string recipients_;
    BKDataSendAskLife askRecord_;
    KZNoMoreLifeDlgDelegate* delegate_ = nullptr;
};
