#pragma once

#include <functional>
#include <initializer_list>

#include "engine/base/Rect.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

// A stand-alone modal layer: it claims touches inside its touch frame (the whole design screen
// by default) except those inside its untouch frame, and by default removes itself on the
// first one it claims. Optional callbacks run when it enters and leaves the stage.
//
// Frames keep their origin at the rectangle's top-left corner, y growing upwards: a frame
// (x, y, w, h) covers x … x + w across and y − h … y up.
class SHPopLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Node* popLayer)>;

    static SHPopLayer* popLayer();
    static SHPopLayer* popLayerWithChild(engine::Node* child);
    static SHPopLayer* popLayerWithChildren(std::initializer_list<engine::Node*> children);
    // Every argument may be null. The background is added to the scene, centred and scaled to
    // fill the window, when one is given, else to the layer at the design centre. The title bar
    // hangs from the top-left corner with the title image at its centre; a back button on the
    // bar's left end closes the layer, which then no longer closes itself on a tap.
    static SHPopLayer* popLayerWithBackground(engine::Sprite* background, engine::Scene* scene,
                                              engine::Sprite* titleBar, engine::Sprite* backNormal,
                                              engine::Sprite* backSelected,
                                              engine::Sprite* titleImage);

    bool init() override;
    bool initWithChildren(std::initializer_list<engine::Node*> children);

    virtual engine::Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    virtual void setBackgroundSprite(engine::Sprite* sprite) { backgroundSprite_ = sprite; }
    virtual engine::Rect getTouchFrame() const { return touchFrame_; }
    virtual void setTouchFrame(const engine::Rect& frame) { touchFrame_ = frame; }
    virtual engine::Rect getUnTouchFrame() const { return unTouchFrame_; }
    virtual void setUnTouchFrame(const engine::Rect& frame) { unTouchFrame_ = frame; }
    virtual bool getIsSelfDismiss() const { return isSelfDismiss_; }
    virtual void setIsSelfDismiss(bool selfDismiss) { isSelfDismiss_ = selfDismiss; }
    // Not retained; the callbacks run only while a target is set.
    virtual engine::Ref* getTarget() const { return target_; }
    virtual void setTarget(engine::Ref* target) { target_ = target; }
    virtual const Callback& getOnExitSelector() const { return onExit_; }
    virtual void setOnExitSelector(Callback callback) { onExit_ = std::move(callback); }
    virtual const Callback& getOnEnterSelector() const { return onEnter_; }
    virtual void setOnEnterSelector(Callback callback) { onEnter_ = std::move(callback); }

    // Takes the layer off its parent with clean-up, and the background off wherever it was put.
    void removeFromParent() override;
    void goBackCallBack(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // A frame covers its edges; an empty one covers nothing.
    static bool frameContains(const engine::Rect& frame, const engine::Point& point);

private:
    engine::Sprite* backgroundSprite_ = nullptr;
    engine::Rect touchFrame_;
    engine::Rect unTouchFrame_;
    bool isSelfDismiss_ = true;
    engine::Ref* target_ = nullptr;
    Callback onExit_;
    Callback onEnter_;
};
