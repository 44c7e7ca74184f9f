/*
 * Lays pages side by side in the scroll view's container and moves between them by swipe or
 * button. A touch goes through onTouchBegan, onTouchMoved and onTouchEnded, which hands over to
 * adjustPosition to choose a page; the click methods go through step. Both ways end in gotoPage,
 * where currentPage_, the content offset and the indicator are brought into line. isMoved_ is set
 * anew at each touch's start and tells buttons whether to ignore the tap.
 */
#include "ui/scroll/SHScrollPage.h"

#include <cmath>

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "ui/dialog/SHModalTouch.h"
#include "ui/scroll/SHScreenDpi.h"

namespace {

constexpr const char* kButtonEffect = "ALL_Btn.wav";

}  // namespace

SHScrollPage* SHScrollPage::create(const engine::Size& viewSize, engine::Node* container) {
    auto* pager = new SHScrollPage();
    if (!pager->initWithViewSize(viewSize, container)) {
        delete pager;
        return nullptr;
    }
    pager->autorelease();
    return pager;
}

SHScrollPage* SHScrollPage::create() {
    return create({200.0f, 200.0f}, nullptr);
}

bool SHScrollPage::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (!engine::ScrollView::initWithViewSize(viewSize, container)) {
        return false;
    }
    setDirection(Direction::Horizontal);
    return true;
}

void SHScrollPage::moveContentTo(const engine::Point& offset, float seconds) {
    if (seconds > 0.0f) {
        setContentOffsetInDuration(offset, seconds);
    } else {
        setContentOffset(offset);
    }
}

void SHScrollPage::addPage(engine::Node* page) {
    if (!page) {
        return;
    }
    const engine::Size& view = getViewSize();
    page->setContentSize(view);
    // The count before this page is added gives its place: with a view 200 wide the third page
    // goes to x = 400, and the container then grows to 600.
    page->setPosition(static_cast<float>(pages_.size()) * view.width, 0.0f);
    getContainer()->addChild(page);
    pages_.emplace_back(page);
    getContainer()->setContentSize({static_cast<float>(pages_.size()) * view.width, view.height});
}

void SHScrollPage::removeAllPages() {
    getContainer()->removeAllChildren(true);
    pages_.clear();
    getContainer()->setContentSize({0.0f, 0.0f});
}

void SHScrollPage::gotoPage(int page, float seconds) {
    const int count = getPagesNumber();
    // The upper limit comes first so that an empty pager, where it gives -1, still ends on page 0.
    // With three pages a request for 5 becomes 2, at offset -400 for a width of 200.
    if (page >= count) {
        page = count - 1;
    }
    if (page < 0) {
        page = 0;
    }
    currentPage_ = page;
    moveContentTo({-static_cast<float>(page) * getViewSize().width, 0.0f}, seconds);
    if (indicatorDelegate_) {
        indicatorDelegate_->gotoPage(currentPage_);
    }
}

void SHScrollPage::step(int pages) {
    engine::AudioEngine::getInstance().playEffect(kButtonEffect);
    gotoPage(currentPage_ + pages, kClickSeconds);
}

void SHScrollPage::clickLeft(engine::Ref* /*sender*/) {
    if (!isMoved_) {
        step(-1);
    }
}

void SHScrollPage::clickRight(engine::Ref* /*sender*/) {
    if (!isMoved_) {
        step(1);
    }
}

// A touch outside the view sets isMoved_, so a button out there would be refused by clickLeft.
void SHScrollPage::clickLeftWithoutScroll(engine::Ref* /*sender*/) {
    step(-1);
}

void SHScrollPage::clickRightWithoutScroll(engine::Ref* /*sender*/) {
    step(1);
}

void SHScrollPage::adjustPosition() {
    const float width = getViewSize().width;
    // How far the content is from the current page's resting place, positive when pulled right.
    // With width 200 on page 1, an offset of -250 gives -50, which is past -40, so page 2 is next.
    // One release moves at most one page.
    const float dragged = static_cast<float>(currentPage_) * width + getContentOffset().x;
    int page = currentPage_;
    if (dragged > width / 5.0f) {
        page -= 1;
    } else if (dragged < -width / 5.0f) {
        page += 1;
    }
    gotoPage(page, kSnapSeconds);
}

void SHScrollPage::registerAgain() {
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.removeDelegate(this);
    registerWithTouchDispatcher();
}

void SHScrollPage::onEnter() {
    engine::ScrollView::onEnter();
    // The pages' buttons registered while the children entered; going after them puts the
    // pager first among equal priorities.
    registerAgain();
}

void SHScrollPage::registerWithTouchDispatcher() {
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(
        this, SHUI::kModalTouchPriority, false);
}

bool SHScrollPage::onTouchBegan(engine::Touch* touch) {
    beganPoint_ = lastPoint_ = touch->getLocation();
    const engine::Point corner =
        getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const engine::Size& view = getViewSize();
    const engine::Point& p = beganPoint_;
    const bool inside = p.x >= corner.x && p.x <= corner.x + view.width && p.y >= corner.y &&
                        p.y <= corner.y + view.height;
    // Set even when the touch is refused, so a touch that began outside never counts as a tap.
    isMoved_ = !inside;
    return inside;
}

// A viewport of 1280 by 720 over a design of 640 by 320 gives (2 + 2.25) / 2 = 2.125.
float SHScrollPage::pixelsPerPoint() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size design = director.getWinSize();
    const engine::Rect& viewport = director.getViewport();
    return (viewport.size.width / design.width + viewport.size.height / design.height) / 2.0f;
}

void SHScrollPage::onTouchMoved(engine::Touch* touch) {
    const engine::Point p = touch->getLocation();
    const float dx = p.x - lastPoint_.x;
    const float dy = p.y - lastPoint_.y;
    const float pixels = std::sqrt(dx * dx + dy * dy) * pixelsPerPoint();
    // At 160 dots per inch this is 7 pixels. lastPoint_ stays put on a short move, so slow
    // movement adds up until it counts.
    if (pixels / SHScreenDpi::get() < kSwipeInches) {
        return;
    }
    isMoved_ = true;
    const float width = getViewSize().width;
    const float pulled = p.x - beganPoint_.x;
    const bool onFirst = currentPage_ == 0;
    const bool onLast = currentPage_ == getPagesNumber() - 1;
    // Pulling right on the first page or left on the last stops here, at 25 points for a width of
    // 200. The touch is already marked as a swipe by then.
    if ((onFirst && pulled > width / 8.0f) || (onLast && pulled < -width / 8.0f)) {
        return;
    }
    const engine::Point offset = getContentOffset();
    setContentOffset({offset.x + dx, offset.y});
    lastPoint_ = p;
}

// isMoved_ is left set, so a button handling the same release afterwards still sees the swipe. A
// plain tap also comes through here and settles on the current page again.
void SHScrollPage::onTouchEnded(engine::Touch* /*touch*/) {
    adjustPosition();
}

void SHScrollPage::onTouchCancelled(engine::Touch* /*touch*/) {
    adjustPosition();
}
