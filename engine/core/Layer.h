#pragma once

#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

// A screen-sized node that can take touches and keys. While it is on the stage and enabled it
// is registered with the director's touch dispatcher (one touch at a time by default, or all
// touches at once for multi-touch) and keypad dispatcher; it leaves both when it leaves the
// stage. Settings changed while on the stage take effect at once.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate {
public:
    enum class TouchMode { OneByOne, AllAtOnce };

    static Layer* create();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower priorities are asked first; modal layers use −128.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // One touch at a time only: a claimed touch is hidden from every later handler.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Registers with the touch dispatcher as the settings say; override to register otherwise
    // (for instance at a priority computed on entering).
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    // Claims nothing unless overridden.
    bool onTouchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

private:
    void reregister();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
