#include "Classes/UI/KZASLivesDlg.h"

#include <json/json.h>

#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZTextFill.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "server/BKDefaults.h"
#include "server/json/CJsonSerializer.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

constexpr const char* kLifeEndNotification = "NOTIFICATION_LIFEEND";

float u(float value) {
    return SHPlatform::sharedPlatform()->getUIValue(value);
}

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

// Shown at once over this dialog, which hears how it closes.
KZDialog* showAlert(const std::string& message, unsigned buttons, KZDialogDelegate* delegate) {
    KZDialog* dialog = KZDialog::create(text("Tips").c_str(), message, buttons, delegate);
    SHUI::SHDialogQueue::shareQueue()->insertDialog(dialog, 0);
    return dialog;
}

}  // namespace

KZASLivesDlg* KZASLivesDlg::create() {
    return engine::createAutoreleased<KZASLivesDlg>();
}

bool KZASLivesDlg::init() {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    const engine::Size device = SHPlatform::sharedPlatform()->getDeviceSize();
    engine::Sprite* background = SHSpriteFile::create("shoufabar.png");
    title_ = SHSpriteFile::create(KZScreenParts::localised("al.png"));
    list_ = KZAcceptLivesTableLayer::create();
    if (!background || !title_ || !list_) {
        return false;
    }
    const bool accept = list_->isAcceptMode();
    allButton_ = KZScreenParts::localisedButton("all1.png", "all2.png",
                                                [this](engine::Ref* sender) { AllSelect(sender); });
    actionButton_ = KZScreenParts::localisedButton(
        accept ? "accept1.png" : "send1.png", accept ? "accept2.png" : "send2.png",
        [this](engine::Ref* sender) { Send(sender); }, accept ? "accept3.png" : "send3.png");
    closeButton_ =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { OnClose(sender); });
    if (!allButton_ || !actionButton_ || !closeButton_) {
        return false;
    }
    background->setPosition(device.width / 2.0f, device.height / 2.0f);
    addChild(background);
    setPanel(background);
    const engine::Size panel = background->getContentSize();
    const float bx = panel.width / 2.0f;
    const float by = panel.height / 2.0f;
    title_->setPosition(bx + u(2.0f), by + u(97.0f));
    background->addChild(title_);
    background->addChild(list_);
    allButton_->setPosition(bx - u(80.0f), by - u(83.0f));
    actionButton_->setPosition(bx + u(80.0f), by - u(83.0f));
    actionButton_->setEnabled(list_->getTickedCount() > 0);
    closeButton_->setAnchorPoint({1.0f, 1.0f});
    closeButton_->setPosition(panel.width + u(10.0f), panel.height + u(10.0f));
    background->addChild(KZScreenParts::menuAtOrigin({allButton_, actionButton_, closeButton_}));
    return true;
}

void KZASLivesDlg::onEnter() {
    SHUI::SHDialogBase::onEnter();
    engine::NotificationCenter::getInstance().addObserver(
        this, KZAcceptLivesTableLayer::kSelectedNotification,
        [this](engine::Ref* object) { Selected(object); });
    if (!list_->isAcceptMode()) {
        if (engine::Texture2D* send = SHSpriteFile::texture(KZScreenParts::localised("sl.png"))) {
            title_->setTexture(send);
        }
    }
}

void KZASLivesDlg::onExit() {
    engine::NotificationCenter::getInstance().removeObserver(
        this, KZAcceptLivesTableLayer::kSelectedNotification);
    SHUI::SHDialogBase::onExit();
}

void KZASLivesDlg::Selected(engine::Ref* /*object*/) {
    actionButton_->setEnabled(list_->getTickedCount() != 0);
}

void KZASLivesDlg::AllSelect(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    allSelected_ = true;
    if (list_->getTickedCount() != static_cast<int>(list_->size())) {
        list_->tickAll();
        actionButton_->setEnabled(true);
    }
    list_->reload();
}

void KZASLivesDlg::Send(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    const std::vector<std::uint32_t> ticked = list_->tickedUids();
    if (ticked.empty() || requestRunning_) {
        return;
    }
    Json::Value ids(Json::arrayValue);
    for (std::uint32_t uid : ticked) {
        ids.append(Json::UInt(uid));
    }
    BRUtility::showActivity(true, text("Please wait a moment..."), true);
    lives_.setDelegate(this);
    request_.fillData();
    request_.ids = CJsonSerializer::compactText(ids);
    requestRunning_ = true;
    if (list_->isAcceptMode()) {
        lives_.confirmLife(request_);
    } else {
        lives_.sendLife(request_);
    }
}

void KZASLivesDlg::confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) {
    requestRunning_ = false;
    if (result.status != 1) {
        scheduleOnce([this](float) { failedUI(); }, "KZASLivesDlg::failedUI", 0.0f);
        return;
    }
    BKDataShare& polls = *BKDataShare::shareData();
    polls.getLifeReceives().friends.clear();
    polls.getLifeRequests().friends.clear();
    granted_ = result.success;
    scheduleOnce([this](float) { succeededUI(); }, "KZASLivesDlg::succeededUI", 0.0f);
}

void KZASLivesDlg::sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) {
    requestRunning_ = false;
    if (result.status != 1) {
        scheduleOnce([this](float) { failedUI(); }, "KZASLivesDlg::failedUI", 0.0f);
        return;
    }
    BKDataShare& polls = *BKDataShare::shareData();
    polls.getLifeReceives().friends.clear();
    polls.getLifeRequests().friends.clear();
    scheduleOnce([this](float) { succeededUI(); }, "KZASLivesDlg::succeededUI", 0.0f);
}

void KZASLivesDlg::failedUI() {
    BRUtility::hideActivity();
    failureDialog_ = showAlert(list_->isAcceptMode() ? "Get life failed" : "Send lives failed",
                               KZDialog::kButtonCancel, this);
}

void KZASLivesDlg::succeededUI() {
    BKDataShare::shareData()->StartLifeSchedule();
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.postNotification(kLifeEndNotification);
    centre.postNotification(BKDataShare::kRefreshNotification);
    BKDataShare* share = BKDataShare::shareData();
    std::string message;
    if (list_->isAcceptMode()) {
        // Gifts fill the stock up to the full mark and no further.
        const unsigned lives = share->lives();
        if (lives + granted_ < BKDefaults::fullLives) {
            share->lifeIncrease(granted_);
        } else if (lives < BKDefaults::fullLives) {
            share->lifeIncrease(BKDefaults::fullLives - lives);
        }
        message = KZTextFill::fillIn(text("You have got %u lives"), std::to_string(granted_));
        granted_ = 0;
    } else {
        message = text("Lives have been sent");
    }
    successDialog_ = showAlert(message, KZDialog::kButtonOK, this);
    BRUtility::hideActivity();
    share->updateGameData();
}

void KZASLivesDlg::dialogWillCloseWithButton(KZDialog* dialog, int button) {
    if (dialog && dialog == successDialog_.get() && button == KZDialog::kClickedOK) {
        close();
    }
}

void KZASLivesDlg::OnClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    close();
}

void KZASLivesDlg::stopRequest() {
    lives_.setDelegate(nullptr);
    lives_.cancelConfirmLife();
    lives_.cancelSendLife();
    if (requestRunning_) {
        requestRunning_ = false;
        BRUtility::hideActivity();
    }
    unschedule("KZASLivesDlg::failedUI");
    unschedule("KZASLivesDlg::succeededUI");
    for (KZDialog* alert : {successDialog_.get(), failureDialog_.get()}) {
        if (alert) {
            alert->setDelegate(nullptr);
        }
    }
}

void KZASLivesDlg::close() {
    stopRequest();
    SHUI::SHDialogBase::close();
}

void KZASLivesDlg::cleanup() {
    stopRequest();
    SHUI::SHDialogBase::cleanup();
}
