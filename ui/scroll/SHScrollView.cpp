/*
 * Holds a container node and shows the part of it that falls inside the view's rectangle. The
 * offset is not stored separately: it is read from and written to the container's position, so an
 * animated move is visible through getContentOffset while it runs.
 */
#include "ui/scroll/SHScrollView.h"

#include "engine/core/Director.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Renderer.h"

namespace {

// Marks the offset's own move action, so that other actions on the container are left alone.
constexpr int kOffsetAnimationTag = 0x5c011;

}  // namespace

SHScrollView* SHScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new SHScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SHScrollView::init() {
    return initWithViewSize({200.0f, 200.0f}, nullptr);
}

bool SHScrollView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (!engine::Layer::init()) {
        return false;
    }
    container_ = container ? container : engine::Node::create();
    if (!container_) {
        return false;
    }
    viewSize_ = viewSize;
    setContentSize(viewSize);
    container_->setPosition(0.0f, 0.0f);
    addChild(container_);
    return true;
}

engine::Point SHScrollView::getContentOffset() const {
    return container_->getPosition();
}

void SHScrollView::setContentOffset(const engine::Point& offset, float seconds) {
    // Stopped first in both cases, or the old move would go on pulling the container away from the
    // new offset.
    container_->stopActionByTag(kOffsetAnimationTag);
    if (seconds <= 0.0f) {
        container_->setPosition(offset);
        return;
    }
    container_->runAction(engine::MoveTo::create(seconds, offset))->setTag(kOffsetAnimationTag);
}

bool SHScrollView::isAnimatingOffset() const {
    return container_->getActionByTag(kOffsetAnimationTag) != nullptr;
}

void SHScrollView::visit(engine::Renderer& renderer,
                         const engine::AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    // Needed only for the clip rectangle; the base visit is given the parent's transform, not this
    // one.
    const engine::AffineTransform world = parentTransform.concat(nodeToParentTransform());
    renderer.pushClip(world.apply(engine::Rect(0.0f, 0.0f, viewSize_.width, viewSize_.height)));
    engine::Layer::visit(renderer, parentTransform);
    renderer.popClip();
}
