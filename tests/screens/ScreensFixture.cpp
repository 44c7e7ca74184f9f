#include "tests/screens/ScreensFixture.h"

#include "Classes/DataManage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/UserDefault.h"
#include "server/BKDataShare.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/dialog/SHDialogQueue.h"

namespace screens {

ScreensTest::ScreensTest() : clock_(std::make_shared<SetClock>()) {
    engine::Director::resetForTests();
    SHUI::SHDialogQueue::purgeSharedQueue();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    files->setWritablePath(folder_.path());
    files->setPopupNotify(false);
    engine::UserDefault::destroyInstance();
    engine::MessageBox::clearJournal();
    engine::AudioEngine::getInstance().clearJournal();
    BKDataShare::destroyInstance();
    BKDataShare::shareData()->setClock(clock_);
    DataManage* navigation = DataManage::shareData();
    navigation->setIsGotoUpgrade(false);
    navigation->isPaused = false;
    navigation->chapterIndex = 0;
    navigation->levelIndex = 0;
    window(960.0f, 640.0f);
}

ScreensTest::~ScreensTest() {
    touch_ = nullptr;
    engine::Director::resetForTests();
    SHUI::SHDialogQueue::purgeSharedQueue();
    BKDataShare::destroyInstance();
    engine::AutoreleasePool::current().drain();
    DataManage::shareData()->setIsGotoUpgrade(false);
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

void ScreensTest::window(float width, float height) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({width, height});
    director.setDesignResolutionSize(320.0f * width / height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
}

void ScreensTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop(dt);
    }
}

void ScreensTest::store(const char* key, int value) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(key, value);
    preferences->flush();
}

int ScreensTest::stored(const char* key, int fallback) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, fallback);
}

void ScreensTest::rereadPreferences() {
    engine::UserDefault::destroyInstance();
}

engine::Scene* ScreensTest::run(engine::Scene* scene) {
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    frames(2);
    return scene;
}

SHUI::SHDialogBase* ScreensTest::topDialog() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    SHUI::SHDialogBase* found = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getZOrder() == SHUI::SHDialogQueue::kDialogZOrder &&
            !child->getChildren().empty()) {
            if (auto* dialog = dynamic_cast<SHUI::SHDialogBase*>(child->getChildren().front())) {
                found = dialog;
            }
        }
    }
    return found;
}

engine::Point ScreensTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

void ScreensTest::press(const engine::Point& point) {
    touch_ = engine::Touch::create(++touchId_);
    place(point);
    engine::Director::getInstance().getTouchDispatcher().touchesBegan({touch_.get()});
}

void ScreensTest::drag(const engine::Point& point) {
    place(point);
    engine::Director::getInstance().getTouchDispatcher().touchesMoved({touch_.get()});
}

void ScreensTest::lift() {
    engine::Director::getInstance().getTouchDispatcher().touchesEnded({touch_.get()});
    touch_ = nullptr;
}

void ScreensTest::tap(const engine::Point& point) {
    press(point);
    lift();
    frames(1);
}

void ScreensTest::place(const engine::Point& point) {
    touch_->setTouchInfo(engine::Director::getInstance().convertToUI(point), point);
}

}  // namespace screens
