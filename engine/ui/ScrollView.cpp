/*
 * Moves a container node behind a clipped window by drag, glide or timed move. Touch steps are
 * clamped and applied to the container; on release the last step carries on as a glide, or the
 * content springs back inside the limits. Glide and timed move are keyed schedules on the view,
 * and a new touch stops both. The container's position is the only record of the offset, so a
 * container must be set before the offset, zoom or touch methods run.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sequence.h"

namespace engine {
namespace {

constexpr int kAnimatedScrollTag = 0x5C011;
constexpr const char* kGlideKey = "ScrollView::glide";
constexpr const char* kAnimatedKey = "ScrollView::animated";
// Per frame: what is left of the flick's speed, and the speed at which gliding stops.
constexpr float kGlideDamping = 0.95f;
constexpr float kGlideStopSpeed = 1.0f;
// How far past an end a bouncing view lets the content go, as a fraction of the view.
constexpr float kBounceSlack = 0.2f;

}  // namespace

ScrollView* ScrollView::create() {
    return create(Size(200.0f, 200.0f));
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) {
        return;
    }
    if (container_) {
        removeChild(container_, true);
    }
    container_ = container;
    // With the anchor at the lower-left corner the position is the offset itself, and scaling
    // keeps that corner in place.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint({0.0f, 0.0f});
    container->setPosition(0.0f, 0.0f);
    addChild(container);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

Point ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// The y limit is not capped at 0: in a view 200 high, content 500 high gives -300 and content 150
// high gives 50. The upper limit is then 50 too, which pins short content to the top.
Point ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    const float width = content.width * container_->getScaleX();
    const float height = content.height * container_->getScaleY();
    return {std::min(viewSize_.width - width, 0.0f), viewSize_.height - height};
}

Point ScrollView::maxContainerOffset() const {
    const Size& content = container_->getContentSize();
    const float height = content.height * container_->getScaleY();
    return {0.0f, std::max(viewSize_.height - height, 0.0f)};
}

// A slack of 0.2 on a view 200 wide lets x run 40 past either limit. std::clamp needs low <= high,
// so the two limit methods must never cross.
Point ScrollView::clampToLimits(const Point& offset, float slack) const {
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    const float slackX = slack * viewSize_.width;
    const float slackY = slack * viewSize_.height;
    return {std::clamp(offset.x, low.x - slackX, high.x + slackX),
            std::clamp(offset.y, low.y - slackY, high.y + slackY)};
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    moveContainer(bounceable_ ? offset : clampToLimits(offset, 0.0f));
}

void ScrollView::moveContainer(const Point& offset) {
    container_->setPosition(offset);
    onScroll();
    if (delegate_) {
        delegate_->scrollViewDidScroll(this);
    }
}

// MoveTo shifts the container without moveContainer(), so a schedule beside it sets the position
// the container already has, just to notify the hook and the delegate. The closing callback ends
// that schedule and reports the final position.
void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    stopAnimatedScroll();
    auto* move = Sequence::create({MoveTo::create(duration, offset), CallFunc::create([this] {
                                       stopAnimatedScroll();
                                       moveContainer(container_->getPosition());
                                   })});
    move->setTag(kAnimatedScrollTag);
    container_->runAction(move);
    schedule([this](float) { moveContainer(container_->getPosition()); }, kAnimatedKey);
}

void ScrollView::stopAnimatedScroll() {
    container_->stopActionByTag(kAnimatedScrollTag);
    unschedule(kAnimatedKey);
}

void ScrollView::setZoomScale(float scale) {
    if (scale <= 0.0f || scale == container_->getScaleX()) {
        return;
    }
    container_->setScale(scale);
    if (delegate_) {
        delegate_->scrollViewDidZoom(this);
    }
    // The limits depend on the scale, so the same offset is set again: a view that does not bounce
    // is clamped to the new limits.
    setContentOffset(getContentOffset());
}

float ScrollView::getZoomScale() const {
    return container_->getScaleX();
}

bool ScrollView::isInsideView(const Point& worldPoint) const {
    return nodeToWorldTransform().apply(Rect(Point(), viewSize_)).containsPoint(worldPoint);
}

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(),
                                                                     false);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (trackedTouch_) {
        return false;
    }
    // A hidden ancestor hides this view too, though its own flag still says visible.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    if (!isInsideView(touch->getLocation())) {
        return false;
    }
    unschedule(kGlideKey);
    stopAnimatedScroll();
    trackedTouch_ = touch;
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    touchMoved_ = false;
    scrollDistance_ = {};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTracking(touch)) {
        return;
    }
    const Point point = convertToNodeSpace(touch->getLocation());
    Point step = point - touchPoint_;
    // touchPoint_ stays put until the threshold is met, so slow movement adds up: 3 points and 3
    // more the same way make 6 and start the drag. Movement across the scroll direction counts as
    // well.
    if (!touchMoved_) {
        if (step.length() < kDragThreshold) {
            return;
        }
        // The drag starts here, without a jump by the threshold.
        touchMoved_ = true;
        touchPoint_ = point;
        return;
    }
    touchPoint_ = point;
    if (direction_ == Direction::Horizontal || direction_ == Direction::None) {
        step.y = 0.0f;
    }
    if (direction_ == Direction::Vertical || direction_ == Direction::None) {
        step.x = 0.0f;
    }
    const Point before = getContentOffset();
    const Point after = clampToLimits(before + step, bounceable_ ? kBounceSlack : 0.0f);
    // The step really made, after direction and limits: a finger pushing against a hard end leaves
    // 0, so release starts no glide.
    scrollDistance_ = after - before;
    if (!(after == before)) {
        moveContainer(after);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (isTracking(touch)) {
        endTouch(touchMoved_);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (isTracking(touch)) {
        endTouch(false);
    }
}

void ScrollView::endTouch(bool glideOn) {
    trackedTouch_ = nullptr;
    if (glideOn && scrollDistance_.length() > kGlideStopSpeed) {
        schedule([this](float dt) { glide(dt); }, kGlideKey);
    } else {
        springBack();
    }
}

// The speed is in points per frame, so dt is not used. A last step of 10 moves the content 10,
// then 9.5, and falls below the stop speed after 45 frames if no end comes first.
void ScrollView::glide(float /*dt*/) {
    const Point before = getContentOffset();
    const Point after = clampToLimits(before + scrollDistance_, bounceable_ ? kBounceSlack : 0.0f);
    scrollDistance_ = scrollDistance_ * kGlideDamping;
    moveContainer(after);
    // Clamping without slack changes only an offset outside the limits. The after == before test
    // ends the glide of a view that rests against a hard end.
    const bool pastAnEnd = !(clampToLimits(after, 0.0f) == after);
    if (pastAnEnd || scrollDistance_.length() <= kGlideStopSpeed || after == before) {
        unschedule(kGlideKey);
        springBack();
    }
}

void ScrollView::springBack() {
    const Point offset = getContentOffset();
    const Point inside = clampToLimits(offset, 0.0f);
    if (!(inside == offset)) {
        setContentOffsetInDuration(inside, kBounceDuration);
    }
}

// A touch still held here would make onTouchBegan() refuse every later one.
void ScrollView::onExit() {
    trackedTouch_ = nullptr;
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!clipping_) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The clip rectangle is in world space, so the view's own transform is joined on here, while
    // Layer::visit() still gets the parent's. Each push needs its pop, so the early returns come
    // before it.
    const AffineTransform world = parentTransform.concat(nodeToParentTransform());
    renderer.pushClip(world.apply(Rect(Point(), viewSize_)));
    Layer::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
