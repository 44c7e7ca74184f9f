/*
 * Runs the coin shop: it hosts the table of rows, receives their button taps as delegate, and
 * either leads to an offer for free coins or trades coins for lives. OnBuyCoin() picks the path by
 * the row index on the button, and each result or question is a KZDialog put into the shared
 * queue. Those dialogs report back to dialogWillCloseWithButton(), which acts only on the offer
 * question.
 */
#include "Classes/UI/KZShopDlg.h"

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZShopCell.h"
#include "Classes/UI/KZShopTableLayer.h"
#include "Classes/UI/KZWeaponGrades.h"
#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "support/format/SHRandom.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

}  // namespace

KZShopDlg* KZShopDlg::create() {
    return engine::createAutoreleased<KZShopDlg>();
}

bool KZShopDlg::init() {
    if (!SHKeyPadScence::init()) {
        return false;
    }
    panel_ = SHSpriteFile::create("shopban.png");
    engine::Sprite* title = SHSpriteFile::create(KZScreenParts::localised("sp.png"));
    engine::MenuItemSprite* close =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { ONclose(sender); });
    // The table gets this dialog as its delegate, which is how taps in the rows reach OnBuyCoin().
    tableLayer_ = KZShopTableLayer::create(this);
    if (!panel_ || !title || !close || !tableLayer_) {
        return false;
    }
    panel_->setPosition(240.0f, 160.0f);
    addChild(panel_);
    const engine::Size size = panel_->getContentSize();
    title->setPosition(size.width / 2.0f, size.height - 65.0f);
    panel_->addChild(title);
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(size.width + 5.0f, size.height - 34.0f);
    panel_->addChild(KZScreenParts::menuAtOrigin({close}));
    tableLayer_->setPosition(0.0f, 0.0f);
    panel_->addChild(tableLayer_);
    return true;
}

void KZShopDlg::OnBuyCoin(engine::Ref* sender) {
    // Any index other than the free-coins row counts as the lives trade, including the -1 of an
    // untagged button. The cell has already played the click.
    if (KZScreenParts::taggedIndex(sender) != static_cast<int>(KZShopTableLayer::kFreeCoinsRow)) {
        BuyLife();
        return;
    }
    const BKDataTapjoy& offerWall = BKDataShare::shareData()->getLoginData().tapjoy;
    // The random draw comes last, so it is made only when the offer is switched on and has an
    // address to open. If any of the three fails, showTJ() runs instead.
    if (offerWall.switchOn && !offerWall.url.empty() &&
        SHSupports::SHRandom::judgeProbability(offerWall.probability)) {
        KZDialog* prompt = KZDialog::create(text("Tips").c_str(), text(kOfferWallQuestion),
                                            KZDialog::kButtonOK, this);
        // Remembered so that the closing callback can tell this question from the other dialogs.
        offerWallPrompt_ = prompt;
        SHUI::SHDialogQueue::shareQueue()->insertDialog(prompt, 0);
        return;
    }
    DDAD::showTJ();
}

void KZShopDlg::dialogWillCloseWithButton(KZDialog* dialog, int button) {
    // The purchase dialogs share this delegate and also have an OK button, so the button alone is
    // not enough; the dialog must be the offer question too.
    if (button == KZDialog::kClickedOK && dialog == offerWallPrompt_) {
        DDApplication::openURL(BKDataShare::shareData()->getLoginData().tapjoy.url.c_str(), false);
    }
}

void KZShopDlg::BuyLife() {
    const unsigned coins = KZWeaponGrades::storedCoins();
    KZDialog* answer = nullptr;
    // The coins are unsigned, so this test must come before the subtraction, which would otherwise
    // wrap round to a huge balance. 5000 coins buy the lives and leave 0; 4999 get the refusal and
    // lose nothing.
    if (coins >= KZShopCell::kLivesPrice) {
        KZWeaponGrades::storeCoins(coins - KZShopCell::kLivesPrice);
        BKDataShare::shareData()->lifeIncrease(KZShopCell::kLivesForSale);
        // Called after both the coins and the lives have changed, so the update follows the
        // complete trade.
        BKDataShare::shareData()->updateGameData();
        answer =
            KZDialog::create(text("Congratulations").c_str(),
                             text("Your lives have been increased"), KZDialog::kButtonOK, this);
        successDialog_ = answer;
    } else {
        answer = KZDialog::create(text("Tips").c_str(), text("You do not have enough coins"),
                                  KZDialog::kButtonOK, this);
        failureDialog_ = answer;
    }
    // Both outcomes end here, with exactly one of the two answers created.
    SHUI::SHDialogQueue::shareQueue()->insertDialog(answer, 0);
}

void KZShopDlg::ONclose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    engine::Node* parent = getParent();
    // The shop can sit inside a dialog or directly in another node. A dialog is closed through its
    // own close(), a plain parent is just taken off the stage, and without a parent nothing
    // happens beyond the click.
    if (auto* dialog = dynamic_cast<SHUI::SHDialogBase*>(parent)) {
        dialog->close();
    } else if (parent) {
        parent->removeFromParent();
    }
}
