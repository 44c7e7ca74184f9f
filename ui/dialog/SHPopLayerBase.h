#pragma once

#include "engine/core/Layer.h"
#include "ui/dialog/SHModalTouch.h"

namespace SHUI {

// A plain layer that swallows every touch while it is shown. It registers when it enters the
// stage, before its own menus do, so those menus (at the same priority, registered later) are
// asked first and the layer takes whatever they leave.
class SHPopLayerBase : public engine::Layer {
public:
    static SHPopLayerBase* create();
    bool init() override;

    // Read when the layer enters the stage: set it before adding the layer.
    virtual int getHandlerPriority() const { return handlerPriority_; }
    virtual void setHandlerPriority(int priority) { handlerPriority_ = priority; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    int handlerPriority_ = kModalTouchPriority;
};

}  // namespace SHUI
