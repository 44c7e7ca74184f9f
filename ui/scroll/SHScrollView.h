#pragma once

#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/core/Layer.h"

// A window of a fixed view size onto a larger container node: the container's position is the
// content offset, and only what lies inside the view is drawn. Moving the offset is left to
// subclasses (the pager follows the finger itself).
class SHScrollView : public engine::Layer {
public:
    // A null container gets an empty node.
    static SHScrollView* create(const engine::Size& viewSize, engine::Node* container);
    bool init() override;
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    const engine::Size& getViewSize() const { return viewSize_; }
    engine::Node* getContainer() const { return container_; }

    engine::Point getContentOffset() const;
    // At once when seconds is 0, else animated over that time; a new offset replaces a running
    // animation.
    void setContentOffset(const engine::Point& offset, float seconds = 0.0f);
    bool isAnimatingOffset() const;

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

private:
    engine::Size viewSize_;
    engine::Node* container_ = nullptr;
};
