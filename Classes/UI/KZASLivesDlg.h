#pragma once

#include "bridge/DDFacebookDelegate.h"
#include "engine/base/RefPtr.h"
#include "server/data/BKDataSendAskLife.h"
#include "server/net/BKInterfaceLife.h"
#include "server/net/BKInterfaceUploadDelegate.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class KZAcceptLivesTableLayer;

// Where the player acts on what the friends' polls found: accepts the lives friends sent, or
// sends lives to friends who asked, for the ticked friends in one request. A success empties
// both stored lists and starts the polls again, so the lobby's light stays off until friends
// act anew. Closing the dialog cancels a request still running.
class KZASLivesDlg : public SHUI::SHDialogBase,
                     public DDFacebookDelegate,
                     public KZDialogDelegate,
                     public BKInterfaceUploadDelegate,
                     public BKInterfaceLifeDelegate {
public:
    static KZASLivesDlg* create();
    bool init() override;

    void AllSelect(engine::Ref* sender);
    void Send(engine::Ref* sender);
    void OnClose(engine::Ref* sender);
    void Selected(engine::Ref* object);

    void confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface*) override;
    void sendLifeDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;

    void onEnter() override;
    void onExit() override;
    void close() override;
    void cleanup() override;

    KZAcceptLivesTableLayer* getList() const { return list_; }
    engine::MenuItemSprite* getActionButton() const { return actionButton_; }
    engine::MenuItemSprite* getAllButton() const { return allButton_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Sprite* getTitle() const { return title_; }
    bool isAllSelected() const { return allSelected_; }
    // The ids text of the last request sent.
    const std::string& getRequestIds() const { return request_.ids; }

private:
    using SHUI::SHDialogBase::initWithColor;
    void failedUI();
    void succeededUI();
    // Nothing more reaches this dialog from the request it sent.
    void stopRequest();

    KZAcceptLivesTableLayer* list_ = nullptr;
    bool allSelected_ = false;
    engine::Sprite* title_ = nullptr;
    engine::MenuItemSprite* actionButton_ = nullptr;
    engine::MenuItemSprite* allButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::RefPtr<KZDialog> successDialog_;
    engine::RefPtr<KZDialog> failureDialog_;
    BKInterfaceLife lives_;
    BKDataSendAskLife request_;
    unsigned granted_ = 0;
    bool requestRunning_ = false;
};
