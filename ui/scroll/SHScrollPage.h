#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "ui/scroll/SHIndicatorDelegate.h"

// Horizontal pages of the view's size that follow the finger and snap to the nearest page when
// it lifts. The first and last page can be pulled at most an eighth of a page past their end.
// The pager is asked about every touch before the buttons on its pages and never takes one
// from them: buttons check getIsMoved() and ignore a tap that was part of a swipe.
class SHScrollPage : public engine::ScrollView {
public:
    static SHScrollPage* create(const engine::Size& viewSize, engine::Node* container);
    static SHScrollPage* create();

    // Not retained.
    virtual SHIndicatorDelegate* getIndicatorDelegate() const { return indicatorDelegate_; }
    virtual void setIndicatorDelegate(SHIndicatorDelegate* delegate) {
        indicatorDelegate_ = delegate;
    }
    // The current touch is a swipe, or began outside the view.
    virtual bool getIsMoved() const { return isMoved_; }
    virtual int getPagesNumber() const { return static_cast<int>(pages_.size()); }
    virtual const std::vector<engine::RefPtr<engine::Node>>& getPagesArray() const {
        return pages_;
    }
    int getCurrentPage() const { return currentPage_; }

    // The page gets the view's size and goes to the right of the last one.
    void addPage(engine::Node* page);
    void removeAllPages();
    // Clamped to the pages there are; the delegate hears the page it ends on.
    void gotoPage(int page, float seconds);
    // A page back or on, unless a swipe is under way; the arrow buttons outside the pager use
    // the forms that do not ask.
    void clickLeft(engine::Ref* sender);
    void clickRight(engine::Ref* sender);
    void clickLeftWithoutScroll(engine::Ref* sender);
    void clickRightWithoutScroll(engine::Ref* sender);
    // Snaps to the page the content was dragged to.
    void adjustPosition();
    // Puts the pager behind every handler registered so far, so it is asked before them.
    void registerAgain();

    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // How far a finger must move to make a swipe: 7/160 inch.
    static constexpr float kSwipeInches = 0.04375f;
    static constexpr float kClickSeconds = 0.3f;
    static constexpr float kSnapSeconds = 0.2f;

    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

private:
    // At once for 0 seconds, else animated by the scroll view.
    void moveContentTo(const engine::Point& offset, float seconds);
    void step(int pages);
    // Window pixels per design point, averaged over both axes.
    static float pixelsPerPoint();

    SHIndicatorDelegate* indicatorDelegate_ = nullptr;
    bool isMoved_ = false;
    engine::Point beganPoint_;
    engine::Point lastPoint_;
    int currentPage_ = 0;
    std::vector<engine::RefPtr<engine::Node>> pages_;
};
