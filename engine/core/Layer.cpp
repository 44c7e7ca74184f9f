/*
 * Keeps a node's registrations with the director's touch and keypad dispatchers in step with its
 * settings and its time on the stage. The setters store a setting and go to a dispatcher only
 * while the layer is running; otherwise onEnter applies what was stored, and onExit withdraws it.
 * Mode, priority and swallowing are read at the moment of registration, so changing one of them on
 * the stage takes a fresh registration.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::~Layer() {
    // A layer taken down with its director may still be registered.
    Director& director = Director::getInstance();
    director.getTouchDispatcher().removeDelegate(this);
    director.getKeypadDispatcher().removeDelegate(this);
}

bool Layer::init() {
    // The position then places the lower left corner, while scale and rotation still work about
    // the centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ != mode) {
        touchMode_ = mode;
        reregister();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ != priority) {
        touchPriority_ = priority;
        reregister();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ != swallows) {
        swallowsTouches_ = swallows;
        reregister();
    }
}

void Layer::reregister() {
    if (touchEnabled_ && isRunning()) {
        // Removal comes first, so the new settings replace the old entry instead of meeting it.
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) {
        return;
    }
    keypadEnabled_ = enabled;
    if (isRunning()) {
        KeypadDispatcher& keypad = Director::getInstance().getKeypadDispatcher();
        if (enabled) {
            keypad.addDelegate(this);
        } else {
            keypad.removeDelegate(this);
        }
    }
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        touches.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        touches.addStandardDelegate(this, touchPriority_);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    Director::getInstance().getTouchDispatcher().removeDelegate(this);
}

bool Layer::onTouchBegan(Touch* /*touch*/) {
    return false;
}

// Registers before Node::onEnter brings in the children. Keys go to the latest delegate first, so
// layers nested in this one that register on entering receive them earlier.
void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
    }
    if (keypadEnabled_) {
        Director::getInstance().getKeypadDispatcher().addDelegate(this);
    }
    Node::onEnter();
}

// The flags stay set, so entering the stage again restores both registrations.
void Layer::onExit() {
    if (touchEnabled_) {
        unregisterFromTouchDispatcher();
    }
    if (keypadEnabled_) {
        Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine
