#pragma once

#include "engine/core/LayerColor.h"
#include "ui/dialog/SHModalTouch.h"

namespace SHUI {

// SHPopLayerBase on a colour layer: a window-sized backdrop, dimmed black by default, that
// swallows every touch while it is shown.
class SHPopLayerColorBase : public engine::LayerColor {
public:
    static SHPopLayerColorBase* create();
    static SHPopLayerColorBase* create(const engine::Color4B& color);
    // Black at alpha 102.
    bool init() override;
    // Covers the director's window.
    virtual bool initWithColor(const engine::Color4B& color);

    // Read when the layer enters the stage: set it before adding the layer.
    virtual int getHandlerPriority() const { return handlerPriority_; }
    virtual void setHandlerPriority(int priority) { handlerPriority_ = priority; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    static constexpr engine::Color4B kDimmed{0, 0, 0, 102};

private:
    int handlerPriority_ = kModalTouchPriority;
};

}  // namespace SHUI
