/*
 * Builds a modal layer that decides by two rectangles which touches it claims. The factories end
 * in initWithChildren(), which sets the default frames and self-dismissal;
 * popLayerWithBackground() then adds the pictures and the back button. A claimed touch or the back
 * button leads to removeFromParent(), which takes away both the layer and its background. Leaving
 * the stage runs the exit callback if a target is set.
 */
#include "ui/dialog/SHPopLayer.h"

#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/layout/SHPlatform.h"
#include "support/layout/SHUtilities.h"
#include "ui/dialog/SHModalTouch.h"

namespace {

// Given by its top-left corner, so it covers x from 0 to 480 and y from 0 to 320.
const engine::Rect kWholeDesignScreen(0.0f, 320.0f, 480.0f, 320.0f);
// Its size is zero, which frameContains() rejects, so by default no touch is excluded.
const engine::Rect kNowhere(-480.0f, -320.0f, 0.0f, 0.0f);

}  // namespace

SHPopLayer* SHPopLayer::popLayer() {
    return engine::createAutoreleased<SHPopLayer>();
}

// A null child ends the list at once and gives a layer without children.
SHPopLayer* SHPopLayer::popLayerWithChild(engine::Node* child) {
    return popLayerWithChildren({child});
}

SHPopLayer* SHPopLayer::popLayerWithChildren(std::initializer_list<engine::Node*> children) {
    auto* layer = new SHPopLayer();
    if (!layer->initWithChildren(children)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SHPopLayer* SHPopLayer::popLayerWithBackground(engine::Sprite* background, engine::Scene* scene,
                                               engine::Sprite* titleBar, engine::Sprite* backNormal,
                                               engine::Sprite* backSelected,
                                               engine::Sprite* titleImage) {
    SHPopLayer* layer = popLayer();
    if (!layer) {
        return nullptr;
    }
    if (background) {
        layer->setBackgroundSprite(background);
        // On a scene the background is a sibling of the layer's tree rather than part of it, which
        // is why removeFromParent() has to remove it separately.
        if (scene) {
            const engine::Size window = engine::Director::getInstance().getWinSize();
            background->setPosition(window.width / 2.0f, window.height / 2.0f);
            background->setScale(SHUtilities::calculateFillScaleTimes(
                SHPlatform::sharedPlatform()->getDeviceSize()));
            scene->addChild(background);
        } else {
            background->setPosition(240.0f, 160.0f);
            layer->addChild(background);
        }
    }
    if (titleBar) {
        // Anchored by its top-left corner at y = 320, the top of the design area, so the bar hangs
        // down from there whatever its height.
        titleBar->setAnchorPoint({0.0f, 1.0f});
        titleBar->setPosition(0.0f, 320.0f);
        layer->addChild(titleBar);
        const engine::Size bar = titleBar->getContentSize();
        // The back button needs the bar as its parent; without a title bar it is not made and the
        // layer keeps closing itself on a tap.
        if (backNormal) {
            engine::MenuItemSprite* back = engine::MenuItemSprite::create(
                backNormal, backSelected, nullptr,
                [layer](engine::Ref* sender) { layer->goBackCallBack(sender); });
            // Half its own width in from the left: a button 60 wide stands at x = 30.
            back->setPosition(back->getContentSize().width / 2.0f, bar.height / 2.0f);
            engine::Menu* menu = engine::Menu::create({back});
            menu->setPosition(0.0f, 0.0f);
            titleBar->addChild(menu);
            // The layer still claims touches inside its frame, but they no longer close it.
            layer->setIsSelfDismiss(false);
        }
        if (titleImage) {
            titleImage->setPosition(bar.width / 2.0f, bar.height / 2.0f);
            titleBar->addChild(titleImage);
        }
    }
    return layer;
}

bool SHPopLayer::init() {
    return initWithChildren({});
}

bool SHPopLayer::initWithChildren(std::initializer_list<engine::Node*> children) {
    if (!engine::Layer::init()) {
        return false;
    }
    backgroundSprite_ = nullptr;
    isSelfDismiss_ = true;
    setTouchEnabled(true);
    target_ = nullptr;
    onExit_ = nullptr;
    onEnter_ = nullptr;
    touchFrame_ = kWholeDesignScreen;
    unTouchFrame_ = kNowhere;
    for (engine::Node* child : children) {
        // The list ends at its first null, as a null-terminated one would.
        if (!child) {
            break;
        }
        addChild(child);
    }
    return true;
}

void SHPopLayer::removeFromParent() {
    // Either removal may release the last owner of this layer.
    const engine::RefPtr<SHPopLayer> keepAlive(this);
    if (getParent()) {
        removeFromParentAndCleanup(true);
    }
    // Checked after the layer has gone. The background may still hang under the scene or under the
    // removed layer, and either parent is handled alike.
    if (backgroundSprite_ && backgroundSprite_->getParent()) {
        backgroundSprite_->removeFromParentAndCleanup(true);
    }
}

void SHPopLayer::goBackCallBack(engine::Ref* /*sender*/) {
    removeFromParent();
}

void SHPopLayer::onEnter() {
    engine::Layer::onEnter();
    // The target just switches the callback on; what the callback receives is the layer. The base
    // call runs first, here and in onExit().
    if (target_ && onEnter_) {
        onEnter_(this);
    }
}

void SHPopLayer::onExit() {
    engine::Layer::onExit();
    if (target_ && onExit_) {
        onExit_(this);
    }
}

void SHPopLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(
        this, SHUI::kModalTouchPriority, true);
}

bool SHPopLayer::frameContains(const engine::Rect& frame, const engine::Point& point) {
    const float width = frame.size.width;
    const float height = frame.size.height;
    if (width <= 0.0f || height <= 0.0f) {
        return false;
    }
    const float left = frame.origin.x;
    const float top = frame.origin.y;
    // The origin is the top edge, so the height is subtracted. In the default frame (240, 0) is
    // inside, as 0 >= 320 - 320, and (240, 321) is outside.
    return point.x >= left && point.x <= left + width && point.y <= top && point.y >= top - height;
}

bool SHPopLayer::onTouchBegan(engine::Touch* touch) {
    if (!SHUI::isShownUpToRoot(this)) {
        return false;
    }
    // The frames are in the layer's own coordinates, so the touch is converted before it is
    // compared.
    const engine::Point point = convertToNodeSpace(touch->getLocation());
    // Where the two frames overlap, the untouch frame wins and the touch passes on.
    if (frameContains(unTouchFrame_, point) || !frameContains(touchFrame_, point)) {
        return false;
    }
    if (isSelfDismiss_) {
        // Kept until the frame ends: the dispatcher is still inside this call.
        retain();
        autorelease();
        removeFromParent();
    }
    // Claimed even when the layer has just removed itself, so the tap that closes it does not also
    // reach what lies below.
    return true;
}
