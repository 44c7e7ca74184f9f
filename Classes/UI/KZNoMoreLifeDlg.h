#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge/DDFacebookDelegate.h"
#include "bridge/DDWeixinDelegate.h"
#include "engine/base/RefPtr.h"
#include "server/data/BKDataSendBindFacebook.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceUpload.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
}  // namespace engine
class KZDialog;

// Shown when a level is started without lives, or from the lobby's lives button: the time to
// the next life while none is left, the coin shop's lives, and one social way to more lives —
// a WeChat timeline share on a Chinese device with WeChat, else a Facebook request to friends,
// which the game server keeps as an ask for lives. Before the first request the player logs in
// to Facebook, the friend list is fetched and the account is bound at the server.
//
// Going away, the dialog cancels its server requests; the platform drops the registrations of
// a delegate that no longer exists.
class KZNoMoreLifeDlg : public SHUI::SHDialogBase,
                        public KZDialogDelegate,
                        public DDWeixinDelegate,
                        public DDFacebookDelegate,
                        public BKInterfaceUploadDelegate,
                        public BKInterfaceLifeDelegate {
public:
    static KZNoMoreLifeDlg* create();
    bool init() override;
    ~KZNoMoreLifeDlg() override;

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
    void shareAppLinkDidFinished(DDWXErrCode code, const char* message) override;
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;
    // Leaving for good cancels the server requests still running.
    void cleanup() override;

    bool isWeixinMode() const { return weixinMode_; }
    engine::LabelTTF* getCountdownLabel() const { return countdownLabel_; }
    engine::LabelTTF* getMessageLabel() const { return messageLabel_; }
    engine::LabelTTF* getAskLabel() const { return askLabel_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Sprite* getServiceIcon() const { return serviceIcon_; }
    KZDialog* getErrorDialog() const { return errorDialog_.get(); }
    KZDialog* getRequestSentDialog() const { return requestSentDialog_.get(); }

    static constexpr float kCountdownSeconds = 1.0f;
    // The page a WeChat share links to.
    static constexpr const char* kStorePageURL = "https://gravelurk.example/download";

private:
    using SHUI::SHDialogBase::initWithColor;
    enum class Failure { Login, Send };

    void showLivesLeft();
    void sendFacebookRequest();
    void showError(Failure failure);
    void cancelRequests();
    // The next frame's screen work; a later one replaces one not yet run.
    void nextFrame(std::function<void()> work);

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
    engine::RefPtr<BKInterfaceLife> lives_;
    std::string facebookUid_;
    std::string facebookName_;
    std::string accessToken_;
    double expiration_ = 0.0;
    BKDataSendBindFacebook bindRecord_;
    engine::RefPtr<BKInterfaceUpload> upload_;
    std::string recipients_;
};
