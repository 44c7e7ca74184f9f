/*
 * Runs a dialog where the player ticks friends and then accepts lives from them or sends lives to
 * them; the list decides which mode applies. Send turns the ticks into a JSON list of ids and
 * starts a request, whose answer comes back through one of the DidFinish callbacks. Success
 * updates the shared stock and lists immediately, while message dialogs wait for a scheduled call.
 * An accept still unanswered when the dialog goes is handed to an OrphanedAccept.
 */
#include "Classes/UI/KZASLivesDlg.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZScreenParts.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "server/BKDataShare.h"
#include "server/BKDefaults.h"
#include "server/json/CJsonSerializer.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

const char* const kAnswerKey = "KZASLivesDlg::answer";

float u(float value) {
    return SHPlatform::sharedPlatform()->getUIValue(value);
}

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

// Fills in the number by hand, so a translated text is never used as a printf format. Only the
// first "%u" is replaced, and a text without one is returned unchanged.
std::string livesText(unsigned lives) {
    const std::string format = text("You have got %u lives");
    const std::size_t at = format.find("%u");
    return at == std::string::npos
               ? format
               : format.substr(0, at) + std::to_string(lives) + format.substr(at + 2);
}

// What a request the server took means for every screen: both friends' lists were acted on, so
// they empty and the polls look again; accepted gifts fill the stock up to the full mark, never
// past it.
void recordSuccess(bool accept, unsigned granted) {
    BKDataShare* shared = BKDataShare::shareData();
    shared->getLifeReceives() = BKDataRcvLifeAsk();
    shared->getLifeRequests() = BKDataRcvLifeAsk();
    shared->StartLifeSchedule();
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.postNotification("NOTIFICATION_LIFEEND");
    center.postNotification(BKDataShare::kRefreshNotification);
    if (accept) {
        const unsigned stock = shared->lives();
        if (stock + granted < BKDefaults::fullLives) {
            shared->lifeIncrease(granted);
        } else if (stock < BKDefaults::fullLives) {
            // Adds only what is missing. If the full mark were 5, a stock of 3 with 4 granted
            // would gain 2; a stock already at or above the mark gains nothing.
            shared->lifeIncrease(BKDefaults::fullLives - stock);
        }
    }
    shared->updateGameData();
}

// An accept still running when its dialog goes: the server may have granted the gifts already
// and grants them only once, so its answer must still reach the stock. Owns itself and the
// interface until then.
class OrphanedAccept : public engine::Ref, public BKInterfaceLifeDelegate {
public:
    explicit OrphanedAccept(engine::RefPtr<BKInterfaceLife> lives) : lives_(std::move(lives)) {
        // Replaces the dialog as delegate, so the answer cannot reach an object that is being torn
        // down.
        lives_->setDelegate(this);
    }

    void confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) override {
        // A refused accept changes no stock, but the object gives itself up either way.
        if (result.status == 1) {
            recordSuccess(true, result.success);
        }
        // The interface is still answering through this call, so it goes with the frame.
        autorelease();
    }

private:
    engine::RefPtr<BKInterfaceLife> lives_;
};

}  // namespace

KZASLivesDlg* KZASLivesDlg::create() {
    return engine::createAutoreleased<KZASLivesDlg>();
}

// Repeats the cancellation for a dialog destroyed without cleanup having run. The early return in
// cancelRequests covers a dialog whose init failed before lives_ was created.
KZASLivesDlg::~KZASLivesDlg() {
    cancelRequests();
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

// Does not wait for the destructor, which may come later while something still holds a reference
// to the dialog.
void KZASLivesDlg::cleanup() {
    cancelRequests();
    SHUI::SHDialogBase::cleanup();
}

void KZASLivesDlg::cancelRequests() {
    if (!lives_) {
        return;
    }
    // True only between starting confirmLife and receiving its answer, so a finished accept is not
    // handed over again.
    if (accepting_) {
        new OrphanedAccept(std::move(lives_));
        return;
    }
    // A send cut short loses the player nothing: the asks stay listed and can be answered again.
    lives_->setDelegate(nullptr);
    // The delegate is already cleared, so the cancellation cannot call back into this dialog.
    lives_->cancelSendLife();
}

bool KZASLivesDlg::init() {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    lives_ = engine::RefPtr<BKInterfaceLife>(new BKInterfaceLife());
    // The RefPtr took its own reference, so the one from new is dropped here to leave lives_ as
    // the sole owner.
    lives_->release();
    const engine::Size device = SHPlatform::sharedPlatform()->getDeviceSize();
    engine::Sprite* background = SHSpriteFile::create("shoufabar.png");
    list_ = KZAcceptLivesTableLayer::create();
    if (!background || !list_) {
        return false;
    }
    const bool accept = list_->isAcceptMode();
    titlePicture_ = SHSpriteFile::create(KZScreenParts::localised("al.png"));
    engine::MenuItemSprite* all = KZScreenParts::localisedButton(
        "all1.png", "all2.png", [this](engine::Ref* sender) { AllSelect(sender); });
    actionButton_ = KZScreenParts::localisedButton(
        accept ? "accept1.png" : "send1.png", accept ? "accept2.png" : "send2.png",
        [this](engine::Ref* sender) { Send(sender); }, accept ? "accept3.png" : "send3.png");
    engine::MenuItemSprite* close =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { OnClose(sender); });
    // Checked before anything is added to the dialog, so a missing picture makes init fail without
    // a half-built panel.
    if (!titlePicture_ || !all || !actionButton_ || !close) {
        return false;
    }
    background->setPosition(device.width / 2.0f, device.height / 2.0f);
    addChild(background);
    setPanel(background);
    const engine::Size panel = background->getContentSize();
    const float bw = panel.width;
    const float bh = panel.height;
    titlePicture_->setPosition(bw / 2.0f + u(2.0f), bh / 2.0f + u(97.0f));
    background->addChild(titlePicture_);
    all->setPosition(bw / 2.0f - u(80.0f), bh / 2.0f - u(83.0f));
    background->addChild(list_);
    actionButton_->setPosition(bw / 2.0f + u(80.0f), bh / 2.0f - u(83.0f));
    // Nothing ticked means nothing to send. Selected and AllSelect keep the button in step with
    // the count afterwards.
    actionButton_->setEnabled(list_->getTickedCount() > 0);
    // Anchored by its own top right corner, the button sticks out 10 scaled units beyond the
    // panel's corner.
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(bw + u(10.0f), bh + u(10.0f));
    background->addChild(KZScreenParts::menuAtOrigin({all, actionButton_, close}));
    return true;
}

void KZASLivesDlg::onEnter() {
    SHUI::SHDialogBase::onEnter();
    engine::NotificationCenter::getInstance().addObserver(
        this, KZAcceptLivesTableLayer::kSelectedNotification,
        [this](engine::Ref* object) { Selected(object); });
    // init gives the title its accept picture in both modes; send mode swaps it here, and keeps
    // the old one if the texture cannot be had.
    if (!list_->isAcceptMode()) {
        if (engine::Texture2D* texture =
                SHSpriteFile::texture(KZScreenParts::localised("sl.png"))) {
            titlePicture_->setTexture(texture);
        }
    }
}

void KZASLivesDlg::onExit() {
    engine::NotificationCenter::getInstance().removeObserver(
        this, KZAcceptLivesTableLayer::kSelectedNotification);
    SHUI::SHDialogBase::onExit();
}

// The count is read from the list again, so the notification's object is not needed.
void KZASLivesDlg::Selected(engine::Ref* /*object*/) {
    actionButton_->setEnabled(list_->getTickedCount() != 0);
}

// Only ever ticks, never unticks: ticks of yes, no, yes become three ticks and a count of 3. With
// every row ticked already, or no rows at all, the count and the button stay as they are.
void KZASLivesDlg::AllSelect(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    allSelected_ = true;
    std::vector<bool>& ticks = list_->getTicks();
    bool anyUnticked = false;
    for (bool tick : ticks) {
        anyUnticked = anyUnticked || !tick;
    }
    if (anyUnticked) {
        ticks.assign(ticks.size(), true);
        actionButton_->setEnabled(true);
        // The ticks were changed through a reference to the list's own vector, so its separate
        // count has to be set to match.
        list_->setTickedCount(static_cast<int>(ticks.size()));
    }
    list_->getTableView()->reloadData();
}

void KZASLivesDlg::Send(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    std::vector<std::uint32_t> chosen;
    const std::vector<bool>& ticks = list_->getTicks();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i]) {
            // Ticks and uids run in parallel by index: ticks of yes, no, yes over uids 11, 12, 13
            // choose 11 and 13.
            chosen.push_back(list_->getUids()[i]);
        }
    }
    BRUtility::showActivity(true, text("Please wait a moment..."), true);
    lives_->setDelegate(this);
    request_.fillData();
    request_.ids = CJsonSerializer::compactText(CJsonSerializer::serialize(chosen));
    if (list_->isAcceptMode()) {
        // Set before the call, so that an answer arriving within confirmLife can clear it without
        // being overwritten.
        accepting_ = true;
        lives_->confirmLife(request_);
    } else {
        lives_->sendLife(request_);
    }
}

void KZASLivesDlg::confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) {
    // Cleared for a failure as well: the server has answered, so closing the dialog from here on
    // must not leave an OrphanedAccept waiting.
    accepting_ = false;
    if (result.status != 1) {
        showFailure();
        return;
    }
    // Stored before succeed, which passes it to the stock and later shows it in the message.
    granted_ = result.success;
    succeed();
}

void KZASLivesDlg::sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) {
    if (result.status != 1) {
        showFailure();
        return;
    }
    succeed();
}

void KZASLivesDlg::showFailure() {
    const bool accept = list_->isAcceptMode();
    // The zero delay moves the dialog work out of the interface's callback and into a scheduler
    // call. The mode is captured by value, so the message matches the request that failed.
    scheduleOnce(
        [this, accept](float) {
            BRUtility::hideActivity();
            KZDialog* failed = KZDialog::create(
                text("Tips").c_str(), text(accept ? "Get life failed" : "Send lives failed"),
                KZDialog::kButtonCancel, this);
            if (failed) {
                SHUI::SHDialogQueue::shareQueue()->insertDialog(failed, 0);
            }
        },
        kAnswerKey, 0.0f);
}

void KZASLivesDlg::succeed() {
    // The stock and the lists change at once: a dialog closed before the next frame must not
    // take the granted lives with it.
    const bool accept = list_->isAcceptMode();
    recordSuccess(accept, granted_);
    scheduleOnce(
        [this, accept](float) {
            const std::string message = accept ? livesText(granted_) : text("Lives have been sent");
            // Reset only once the message has been built from it.
            granted_ = 0;
            // Holding a reference keeps the address from being reused, so the pointer comparison
            // in dialogWillCloseWithButton stays meaningful.
            successDialog_ = engine::RefPtr<KZDialog>(
                KZDialog::create(text("Tips").c_str(), message, KZDialog::kButtonOK, this));
            if (successDialog_) {
                SHUI::SHDialogQueue::shareQueue()->insertDialog(successDialog_.get(), 0);
            }
            BRUtility::hideActivity();
        },
        kAnswerKey, 0.0f);
}

// Only OK on the success message closes this dialog too. The failure message also reports here but
// does not match, so the ticks stay and the player can try again.
void KZASLivesDlg::dialogWillCloseWithButton(KZDialog* dialog, int button) {
    if (dialog == successDialog_.get() && button == KZDialog::kClickedOK) {
        close();
    }
}

void KZASLivesDlg::OnClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // A request still running needs no handling here; cancelRequests deals with it during
    // teardown.
    close();
}
