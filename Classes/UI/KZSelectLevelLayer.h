#pragma once

#include "engine/base/Size.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/scroll/SHIndicatorDelegate.h"

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace engine
class SHIndicator;
class SHScrollPage;

// The level select of one chapter: a panel with the chapter's title over its ten levels, open
// up to the player's progress and locked beyond. An open level opens the weapon screen over
// this dialog, which stays underneath. The grid is rebuilt from the stored progress every time
// the dialog enters the stage, so a level won meanwhile is open when the player comes back.
class KZSelectLevelLayer : public SHUI::SHDialogBase, public SHIndicatorDelegate {
public:
    static constexpr int kLevelsPerChapter = 10;

    // The chapter shown is the one the lobby stored under "LastScene" just before; the argument
    // is not read.
    static KZSelectLevelLayer* create(int chapter);
    // A scene holding only this dialog, for looking at it alone.
    static engine::Scene* scene(int chapter);

    virtual bool init(int chapter);
    virtual SHIndicator* getIndicator();
    virtual SHScrollPage* getScrollPage();
    void gotoPage(int page) override;

    void onEnter() override;
    void refreshUI();
    void removeScrollPage();

    void clickLevel(engine::Ref* sender);
    void clickLock(engine::Ref* sender);
    void clickClose(engine::Ref* sender);
    void clickLeft(engine::Ref* sender);
    void clickRight(engine::Ref* sender);

    // Open by the stored progress: an earlier chapter, or this one up to the furthest level.
    static bool isLevelOpen(int chapter, int level, int storedScene, int storedStage);

    int getChapter() const { return chapter_; }
    engine::LabelTTF* getTitleLabel() const { return titleLabel_; }
    engine::MenuItemSprite* getLeftArrow() const { return leftArrow_; }
    engine::MenuItemSprite* getRightArrow() const { return rightArrow_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }

private:
    using SHUI::SHDialogBase::init;
    void showTitle();

    SHIndicator* indicator_ = nullptr;
    SHScrollPage* scrollPage_ = nullptr;
    engine::MenuItemSprite* leftArrow_ = nullptr;
    engine::MenuItemSprite* rightArrow_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::LabelTTF* titleLabel_ = nullptr;
    int chapter_ = 0;
    engine::Size designSize_;
};
