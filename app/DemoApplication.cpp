#include "app/DemoApplication.h"

#include "app/DemoNodes.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/JumpActions.h"
#include "engine/core/Scene.h"

namespace gravelurk {
namespace {

engine::FontDefinition font(const char* name, float size) {
    engine::FontDefinition definition;
    definition.fontName = name;
    definition.fontSize = size;
    return definition;
}

}  // namespace

DemoApplication::DemoApplication(engine::TouchDispatcher& touches, engine::KeypadDispatcher& keys)
    : touches_(touches), keys_(keys) {}

DemoApplication::~DemoApplication() {
    touches_.removeDelegate(this);
    keys_.removeDelegate(this);
}

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
    director.setAnimationInterval(1.0 / 60.0);
    director.setClearColor({28, 34, 46, 255});
    const engine::Size win = director.getWinSize();

    engine::Scene* scene = engine::Scene::create();
    struct Square {
        float side, x, y;
        engine::Color4B color;
        float speed;
    };
    const Square squares[] = {
        {60.0f, 0.25f, 0.45f, {200, 60, 50, 255}, 90.0f},
        {40.0f, 0.5f, 0.45f, {90, 170, 80, 220}, -45.0f},
        {50.0f, 0.75f, 0.45f, {70, 120, 210, 255}, 180.0f},
    };
    for (const Square& s : squares) {
        auto* square = SpinningSquare::create(s.side, s.color, s.speed);
        square->setPosition(win.width * s.x, win.height * s.y);
        scene->addChild(square);
        if (!jumper_) {
            jumper_ = square;
        }
    }
    auto* title = TextNode::create("Gravelurk engine demo", font("Helvetica-Bold", 24.0f),
                                   {255, 255, 255, 255});
    title->setPosition(win.width / 2.0f, win.height - 40.0f);
    scene->addChild(title);
    auto* japanese = TextNode::create("\u30BE\u30F3\u30D3\u304C\u6765\u308B\u305E\uFF01",
                                      font("Helvetica", 20.0f), {160, 189, 127, 255});
    japanese->setPosition(win.width / 2.0f, win.height - 75.0f);
    scene->addChild(japanese);
    auto* hint = TextNode::create("Click to jump, Escape to quit", font("Helvetica", 13.0f),
                                  {200, 200, 200, 255});
    hint->setPosition(win.width / 2.0f, 30.0f);
    scene->addChild(hint);
    director.runWithScene(scene);

    touches_.addTargetedDelegate(this, 0, true);
    keys_.addDelegate(this);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

bool DemoApplication::onTouchBegan(engine::Touch* touch) {
    jumper_->stopAllActions();
    jumper_->runAction(engine::JumpTo::create(0.6f, touch->getLocation(), 60.0f, 1));
    return true;
}

void DemoApplication::keyBackClicked() {
    engine::Director::getInstance().end();
}

}  // namespace gravelurk
