#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Touch.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempDirectory.h"
#include "ui/dialog/SHDialogQueue.h"

namespace SHUI {

// A layer under the widgets that claims every touch that reaches it, so a test sees what got
// through.
class TouchProbe : public engine::Layer {
public:
    static TouchProbe* create(int priority = 0) {
        TouchProbe* probe = engine::createAutoreleased<TouchProbe>();
        probe->setTouchPriority(priority);
        probe->setTouchEnabled(true);
        return probe;
    }
    bool onTouchBegan(engine::Touch* /*touch*/) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A running scene and a finger, driven as the platform would: window pixels converted by the
// director, fed to its touch dispatcher between frames.
class UiTest : public engine::EngineFixture {
protected:
    UiTest() {
        SHDialogQueue::purgeSharedQueue();
        engine::FileUtils::getInstance()->setSearchPaths({images_.path()});
    }
    ~UiTest() override {
        SHDialogQueue::purgeSharedQueue();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // A PNG of one colour in the test's resource folder.
    void addImage(const std::string& name, int width, int height, std::uint8_t grey = 200) {
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), grey), width,
            height));
        ASSERT_TRUE(image.saveToPNG(images_.path() + name));
    }

    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        frames(1);
        return scene;
    }

    // A plain sprite of the given size in points.
    static engine::Sprite* sprite(int width, int height) {
        const auto pixels = static_cast<std::size_t>(width * height * 4);
        return engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(
            std::vector<std::uint8_t>(pixels, 200), width, height));
    }

    // Starts a touch at a design point; the touch stays down until lift().
    void press(const engine::Point& point) {
        touch_ = engine::Touch::create(++touchId_);
        place(point);
        director().getTouchDispatcher().touchesBegan({touch_.get()});
    }
    void drag(const engine::Point& point) {
        place(point);
        director().getTouchDispatcher().touchesMoved({touch_.get()});
    }
    void lift() {
        director().getTouchDispatcher().touchesEnded({touch_.get()});
        touch_ = nullptr;
    }
    void tap(const engine::Point& point) {
        press(point);
        lift();
    }

private:
    void place(const engine::Point& point) {
        touch_->setTouchInfo(director().convertToUI(point), point);
    }

    TempDirectory images_;
    engine::RefPtr<engine::Touch> touch_;
    int touchId_ = 0;
};

}  // namespace SHUI
