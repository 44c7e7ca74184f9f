// BRUtility's shop shortcut lives with the game: the shop is a game screen, and the toolkit
// the rest of BRUtility belongs to knows nothing of the game.

#include "Classes/UI/KZShopDlg.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"

void BRUtility::popShop() {
    KZShopDlg* shop = KZShopDlg::create();
    SHUI::SHDialogBase* dialog = SHUI::SHDialogBase::create();
    if (!shop || !dialog) {
        return;
    }
    dialog->addChild(shop);
    SHUI::SHDialogQueue::shareQueue()->insertDialog(dialog, 0);
}
