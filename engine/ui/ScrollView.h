#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

// A window of viewSize onto a larger container node that the finger drags. The content offset
// is the container's position: (0, 0) shows its lower-left corner at the view's lower-left
// corner, and offsets run from minContainerOffset() (the far end) to maxContainerOffset().
// Content smaller than the view hugs the view's top-left corner. A bouncing view lets the
// content be pulled up to a fifth of the view past either end and springs back on release;
// a flick keeps the content gliding and slowing down. Drawing is clipped to the view.
//
// Touches: one finger at a time, targeted at the layer's touch priority, not swallowed, and
// only those that begin inside the view. A touch counts as a drag once it has moved
// kDragThreshold points; until then it is a tap.
class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };
    static constexpr float kDragThreshold = 5.0f;
    // How long the content takes to spring back, and the default animated move.
    static constexpr float kBounceDuration = 0.15f;

    // A 200 × 200 view onto an empty container.
    static ScrollView* create();
    // Without a container the view makes an empty one.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Moves the content at once, or over kBounceDuration when animated. A view that does not
    // bounce keeps the offset between the two limits.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves the content to offset over duration seconds, telling the delegate every frame.
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // Scales the container; offsets and limits follow the scaled size.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // A finger is on the content.
    bool isDragging() const { return trackedTouch_ != nullptr; }
    // The current (or last) touch moved far enough to be a drag.
    bool isTouchMoved() const { return touchMoved_; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    // Runs after every change of the offset, before the delegate hears of it.
    virtual void onScroll() {}
    // Whether the touch is the one this view follows.
    bool isTracking(const Touch* touch) const { return touch && touch == trackedTouch_.get(); }
    // Whether a world point lies in the view's rectangle.
    bool isInsideView(const Point& worldPoint) const;

private:
    void moveContainer(const Point& offset);
    Point clampToLimits(const Point& offset, float slack) const;
    void endTouch(bool glide);
    void glide(float dt);
    void springBack();
    void stopAnimatedScroll();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<Touch> trackedTouch_;
    Point touchPoint_;
    bool touchMoved_ = false;
    // The last step of the drag, continued while gliding.
    Point scrollDistance_;
};

}  // namespace engine
