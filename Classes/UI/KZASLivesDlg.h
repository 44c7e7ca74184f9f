#pragma once

#include "bridge/DDFacebookDelegate.h"
#include "engine/base/RefPtr.h"
#include "server/data/BKDataSendAskLife.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceUploadDelegate.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class KZAcceptLivesTableLayer;
class KZDialog;

// Where the player acts on what the friends' lives polls found: accepts the lives friends sent
// or sends lives to the friends who asked, for the ticked entries of the list, in one request.
// Closing the dialog cancels a send still running; an accept still running goes on without the
// dialog, and its answer still adds the granted lives.
class KZASLivesDlg : public SHUI::SHDialogBase,
                     public DDFacebookDelegate,
                     public KZDialogDelegate,
                     public BKInterfaceUploadDelegate,
                     public BKInterfaceLifeDelegate {
public:
    static KZASLivesDlg* create();
    bool init() override;
    ~KZASLivesDlg() override;

    void AllSelect(engine::Ref* sender);
    void Send(engine::Ref* sender);
    void OnClose(engine::Ref* sender);
    void Selected(engine::Ref* object);

    void confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) override;
    void sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;

    void onEnter() override;
    void onExit() override;
    // Leaving for good cancels a send still running and lets an accept finish on its own.
    void cleanup() override;

    KZAcceptLivesTableLayer* getList() const { return list_; }
    engine::MenuItemSprite* getActionButton() const { return actionButton_; }
    engine::Sprite* getTitlePicture() const { return titlePicture_; }
    KZDialog* getSuccessDialog() const { return successDialog_.get(); }

private:
    using SHUI::SHDialogBase::initWithColor;
    // After a failed request: the failure dialog; lists, lives and ticks stay as they were.
    void showFailure();
    // After a successful one: the lists emptied, the polls restarted, the lives added.
    void succeed();
    void cancelRequests();

    KZAcceptLivesTableLayer* list_ = nullptr;
    bool allSelected_ = false;
    engine::Sprite* titlePicture_ = nullptr;
    engine::MenuItemSprite* actionButton_ = nullptr;
    engine::RefPtr<KZDialog> successDialog_;
    engine::RefPtr<BKInterfaceLife> lives_;
    BKDataSendAskLife request_;
    unsigned granted_ = 0;
    // An accept was sent and has not answered yet.
    bool accepting_ = false;
};
