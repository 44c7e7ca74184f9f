#pragma once

#include <string>
#include <vector>

#include "bridge/DDFacebookDelegate.h"
#include "engine/base/Size.h"
#include "server/data/BKDataSendBindFacebook.h"
#include "server/net/BKInterfaceUpload.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/scroll/SHIndicatorDelegate.h"
#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace engine
namespace SHUI {
class SHLabelTTFFormated;
}
class SHBadgeNumber;
class SHScrollPage;
namespace SHUI {
class SHSpriteWeb;
}

// The home screen, and the scene under every level: the avatar, lives with the time to the
// next one, coins, the friends' button, the shop and the settings, and below them the chapters
// as pages of big buttons, open up to the furthest chapter reached. Coming back from a level
// reopens the weapon screen when the level asked for it (next level, restart). While the
// player is bound to Facebook, the friends' lives are polled while the lobby is on stage.
class KZLobbyScene : public SHKeyPadScence,
                     public KZDialogDelegate,
                     public DDFacebookDelegate,
                     public BKInterfaceUploadDelegate,
                     public SHIndicatorDelegate {
public:
    static constexpr int kChapters = 5;
    static constexpr int kChaptersPerPage = 3;
    static constexpr const char* kMusic = "GameBGMusic_1.mp3";

    static engine::Scene* scene();
    static KZLobbyScene* create();
    ~KZLobbyScene() override;

    void gotoPage(int page) override;
    virtual SHScrollPage* getScrollPage();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void fbLoginDidFailed(const std::string& error) override;
    void fbLoginDidFinish(const std::string& userId, const std::string& name,
                          const std::string& pictureUrl, const std::string& unused,
                          const std::string& accessToken, double expiration) override;
    void fbGetFriendsDidFailed(const std::string& error) override;
    void fbGetFriendsDidFinish(const std::vector<DDFBFriend>& friends) override;
    void uploadFacebookDidFinish(const BKDataRcvBindFacebook& answer, BKNetInterface*) override;
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;

    void clickLife(engine::Ref* sender);
    void clickCoins(engine::Ref* sender);
    void clickShop(engine::Ref* sender);
    void clickSetting(engine::Ref* sender);
    void clickFacebook(engine::Ref* sender);
    void clickScene(engine::Ref* sender);
    void clicklockedScene(engine::Ref* /*sender*/) {}
    void clickLeft(engine::Ref* sender);
    void clickRight(engine::Ref* sender);
    void clickAvatar(engine::Ref* /*sender*/) {}

    void ShowASLife();
    void UnShowASLife();
    void ShowLight(float seconds);
    void uploadFaceBookDidFinishUI();
    void ErrorDlg();
    void refreshUI();
    void didReceiveTJ();
    void unlockSceneRefresh();
    void updateLifeCountDown(float seconds);
    void updateFaceBookImg();
    void removeScrollPage();

    // "x5" for 5 lives; the lives shortened to 5 characters.
    static std::string livesText(unsigned lives);

    engine::LabelTTF* getLivesLabel() const { return livesLabel_; }
    engine::LabelTTF* getCountdownLabel() const { return countdownLabel_; }
    SHUI::SHLabelTTFFormated* getCoinsLabel() const { return coinsLabel_; }
    engine::MenuItemSprite* getLeftArrow() const { return leftArrow_; }
    engine::MenuItemSprite* getRightArrow() const { return rightArrow_; }
    engine::MenuItemSprite* getFacebookButton() const { return facebookButton_; }
    SHBadgeNumber* getBadge() const { return badge_; }
    engine::Sprite* getFacebookLight() const { return facebookLight_; }
    bool getMessagesShown() const { return messagesShown_; }
    const BKDataSendBindFacebook& getBindRequest() const { return bindRequest_; }
    // The chapter buttons in chapter order (the sixth slot's picture is not one of them).
    const std::vector<engine::MenuItemSprite*>& getChapterButtons() const {
        return chapterButtons_;
    }

    static constexpr float kCountdownSeconds = 1.0f;
    static constexpr float kLightSeconds = 0.5f;

private:
    bool buildTopBar();
    void observeWhileOnStage();
    // Runs fn on the next frame: Facebook and offer-wall answers may come from another thread.
    void nextFrame(const char* key, void (KZLobbyScene::*fn)());
    void loginToFacebook();

    engine::Size designSize_;
    engine::MenuItemSprite* leftArrow_ = nullptr;
    engine::MenuItemSprite* rightArrow_ = nullptr;
    engine::MenuItemSprite* facebookButton_ = nullptr;
    engine::LabelTTF* livesLabel_ = nullptr;
    engine::LabelTTF* countdownLabel_ = nullptr;
    SHUI::SHLabelTTFFormated* coinsLabel_ = nullptr;
    SHUI::SHSpriteWeb* avatar_ = nullptr;
    SHScrollPage* scrollPage_ = nullptr;
    SHBadgeNumber* badge_ = nullptr;
    engine::Sprite* facebookLight_ = nullptr;
    bool lightOn_ = false;
    bool messagesShown_ = false;
    BKDataSendBindFacebook bindRequest_;
    BKInterfaceUpload uploadInterface_;
    std::vector<engine::MenuItemSprite*> chapterButtons_;
};
