#pragma once

#include "Classes/UI/KZshopCellDelegate.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine
namespace SHUI {
class SHDialogBase;
}
class KZShopTableLayer;

// The coin shop: free coins from the offer wall, and 15 lives for 5,000 coins. It is always
// shown inside a fresh dialog (BRUtility::popShop), which gives it the dimmed backdrop and the
// modal touches; each trade's answer is an alert of its own over the shop.
class KZShopDlg : public SHKeyPadScence, public KZDialogDelegate, public KZshopCellDelegate {
public:
    static KZShopDlg* create();
    bool init() override;

    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;
    void OnBuyCoin(engine::Ref* sender) override;
    void BuyLife();
    void ONclose(engine::Ref* sender);

    KZShopTableLayer* getTableLayer() const { return tableLayer_; }
    SHUI::SHDialogBase* getOfferWallPrompt() const { return offerWallPrompt_; }
    engine::Sprite* getPanel() const { return panel_; }

    static constexpr const char* kOfferWallQuestion =
        "Visit the Tapjoy website now and earn free coins?";

private:
    KZShopTableLayer* tableLayer_ = nullptr;
    // Compared by identity only; the queue owns the alerts.
    SHUI::SHDialogBase* offerWallPrompt_ = nullptr;
    SHUI::SHDialogBase* successDialog_ = nullptr;
    SHUI::SHDialogBase* failureDialog_ = nullptr;
    engine::Sprite* panel_ = nullptr;
};
