/*
 * Gives UI tests a running scene without files or a screen: textures are made in memory, draws are
 * recorded and fingers are simulated. The constructor installs the texture source and the renderer
 * globally before the scene runs its first frame, and the destructor takes them out again. Touches
 * go through the director's real dispatcher, so priorities and hit tests work as in play.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/ui/TextureSource.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine {

// Textures made in memory: a file name known to the source gives a texture of its size, filled
// with one colour; any other name fails, as a missing file does.
class MemoryTextureSource : public TextureSource {
public:
    void add(const std::string& name, int width, int height) { sizes_[name] = {width, height}; }

    Texture2D* textureForFile(const std::string& fileName) override {
        auto found = sizes_.find(fileName);
        if (found == sizes_.end()) {
            return nullptr;
        }
        // The first request inserts an empty entry, filled just below; later ones get the same
        // texture. The cache owns it, and the caller gets a plain pointer.
        RefPtr<Texture2D>& cached = cache_[fileName];
        if (!cached) {
            const auto [width, height] = found->second;
            // Four bytes a pixel, all 255: opaque white. A 10 × 10 texture takes 400 bytes.
            cached = Texture2D::createWithPixels(
                std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 255), width,
                height);
        }
        return cached.get();
    }
    // "Decodes" bytes that spell "WxH" into a texture of that size.
    Texture2D* textureForEncodedImage(const std::vector<std::uint8_t>& encoded,
                                      const std::string& key) override {
        // Noted before decoding, so a key whose bytes turn out to be bad is listed too.
        decodedKeys.push_back(key);
        int width = 0, height = 0;
        const std::string text(encoded.begin(), encoded.end());
        // "8x4" yields both numbers; text without two of them, or a side outside 1 to 256, fails
        // like a broken image.
        if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
            width > 256 || height > 256) {
            return nullptr;
        }
        return Texture2D::createWithPixels(
            std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 255), width,
            height);
    }

    std::vector<std::string> decodedKeys;

private:
    std::map<std::string, std::pair<int, int>> sizes_;
    std::map<std::string, RefPtr<Texture2D>> cache_;
};

// A running scene with a recording renderer and an in-memory texture source.
class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        TextureSource::setCurrent(&textures);
        director().setRenderer(&renderer);
        scene = Scene::create();
        director().runWithScene(scene.get());
        frames(1);
    }
    ~UiFixture() override {
        // The scene and the touches go first, while the renderer and the textures they may use are
        // still in place. The globals are then cleared because both objects die with this fixture.
        scene = nullptr;
        touches_.clear();
        director().setRenderer(nullptr);
        TextureSource::setCurrent(nullptr);
    }

    // One finger: down, moves, up, at design points.
    Touch* touch(int id) {
        // One Touch per finger id lasts from down to up, so the moves reach the dispatcher on the
        // same object that began.
        RefPtr<Touch>& held = touches_[id];
        if (!held) {
            held = Touch::create(id);
        }
        return held.get();
    }
    void touchDown(const Point& p, int id = 0) {
        Touch* t = touch(id);
        t->setTouchInfo(director().convertToUI(p), p);
        director().getTouchDispatcher().touchesBegan({t});
    }
    void touchMove(const Point& p, int id = 0) {
        Touch* t = touch(id);
        t->setTouchInfo(director().convertToUI(p), p);
        director().getTouchDispatcher().touchesMoved({t});
    }
    void touchUp(const Point& p, int id = 0) {
        Touch* t = touch(id);
        t->setTouchInfo(director().convertToUI(p), p);
        director().getTouchDispatcher().touchesEnded({t});
        // Dropped only after the dispatch, which still uses the pointer; the next press with this
        // id gets a new Touch.
        touches_.erase(id);
    }
    // No move and no frame come between the press and the release.
    void tap(const Point& p) {
        touchDown(p);
        touchUp(p);
    }

    MemoryTextureSource textures;
    RecordingRenderer renderer;
    RefPtr<Scene> scene;

private:
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
