/*
 * Shows the closing picture with looping music and returns to the scene below when a touch ends.
 * The background and the touch layer are separate children of one scene, and only the layer is
 * fitted here, once at the start and again whenever the window changes size. Leaving first stores
 * the progress values and then pops the scene.
 */
#include "Classes/EndLevelLayer.h"

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/PlatformNotifications.h"
#include "support/layout/SHUtilities.h"
#include "support/store/SHStoredKeys.h"
#include "ui/widget/SHBgLayer.h"

engine::Scene* EndLevelLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // Added before the layer so that it lies underneath. If the picture can't be created, the
    // scene still opens and can be left by a tap.
    if (SHUI::SHBgLayer* background = SHUI::SHBgLayer::create("overscene.jpg")) {
        scene->addChild(background);
    }
    if (EndLevelLayer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

EndLevelLayer* EndLevelLayer::create() {
    return engine::createAutoreleased<EndLevelLayer>();
}

EndLevelLayer::~EndLevelLayer() {
    // The resize observer holds a bare pointer to this layer, so it must be gone before the layer
    // is.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

void EndLevelLayer::fitToWindow() {
    SHUtilities::scaleLayerToLeftTop(
        this, engine::Size(static_cast<float>(DesignArea::W), static_cast<float>(DesignArea::H)));
}

bool EndLevelLayer::init() {
    // The level's sheets are no longer on screen.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (!SHKeyPadScence::init()) {
        return false;
    }
    engine::AudioEngine::getInstance().playBackgroundMusic("GameBGMusic_2.mp3", true);
    setTouchEnabled(true);
    fitToWindow();
    engine::NotificationCenter::getInstance().addObserver(this, engine::kEventWindowResized,
                                                          [this](engine::Ref*) { fitToWindow(); });
    return true;
}

bool EndLevelLayer::onTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void EndLevelLayer::onTouchEnded(engine::Touch* /*touch*/) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // Written and flushed before the pop, so the stored value is already 0 if the game is closed
    // right after the tap.
    preferences->setIntegerForKey(SHStoredKeys::kLastScene, 0);
    preferences->flush();
    DataManage::shareData()->setIsGotoUpgrade(false);
    // Touch handlers stay registered until the scene leaves at the next frame.
    setTouchEnabled(false);
    engine::Director::getInstance().popScene();
}
