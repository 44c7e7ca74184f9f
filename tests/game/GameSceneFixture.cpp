/*
 * Runs a real game scene inside a test, isolated by a temporary folder and freshly reset engine
 * singletons. The constructor prepares the folder and the search paths; a test then writes or
 * copies a level, may choose a window, and calls play, which stores the launched layer. The
 * helpers for touches, ticks and counting work on that layer, so they need a successful play
 * first. Time moves only when a test asks for frames. The destructor drops the singletons before
 * it deletes the folder.
 */
#include "GameSceneFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "Classes/DataManage.h"
#include "Classes/GameLayer.h"
#include "Classes/SeededRandomSource.h"
#include "LevelFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/PlistWriter.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "tests/engine/EngineTeardown.h"

namespace gametest {

namespace fs = std::filesystem;

std::unique_ptr<engine::SdlOffscreenTarget> GameSceneFixture::openScreen() {
    // With the copied table gone, a lookup falls through from the test's folder to the resource
    // directory.
    std::filesystem::remove(folder() + "/weapon_rating.plist");
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(960.0f, 640.0f));
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    // 960 by 640 pixels is exactly twice the 480 by 320 design area on both axes, so NoBorder has
    // nothing to crop.
    return engine::SdlOffscreenTarget::create(960, 640);
}

GameSceneFixture::GameSceneFixture() {
    engine::Director::resetForTests();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per run: the same test of another build tree (or checkout) may run at the same time.
    // Parameterised names hold '/', which would ask for a folder that does not exist.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::string pattern = ::testing::TempDir() + "gamescene_" + name + "_XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder from " + pattern);
    }
    folder_ = pattern;
    fs::copy_file(std::string(GRAVELURK_FIXTURES_DIR) + "/levels/weapons_good.plist",
                  folder_ + "/weapon_rating.plist");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The test's folder comes first, so a file there hides a resource of the same name.
    files->setSearchPaths({folder_, GRAVELURK_RESOURCES_DIR});
    files->setWritablePath(folder_ + "/");
    files->setPopupNotify(false);
    // These singletons could still hold what an earlier test loaded or saved. Dropping them makes
    // the next use start over with the paths set above.
    engine::UserDefault::destroyInstance();
    BKDataShare::destroyInstance();
    engine::MessageBox::clearJournal();
    // This record lives as long as the process, so flags set by an earlier test would leak into
    // this one, for instance suppressing the knife hint.
    DataManage* navigation = DataManage::shareData();
    navigation->knifeHintShown = false;
    navigation->isPaused = false;
}

GameSceneFixture::~GameSceneFixture() {
    layer_ = nullptr;
    BKDataShare::destroyInstance();
    engine::dropEngineState();
    fs::remove_all(folder_);
}

void GameSceneFixture::writeLevel(int heroHp, int timeInterval,
                                  const std::vector<_ZombieInfo>& groups) {
    // A failed ASSERT returns from this helper only; the calling test carries on and fails later
    // at its own check of the launch.
    ASSERT_TRUE(engine::PlistWriter::writeToFile(levelDictionary(heroHp, timeInterval, groups),
                                                 folder_ + "/L_0_0.plist"));
}

void GameSceneFixture::useLevelFixture(const std::string& fixture) {
    fs::copy_file(std::string(GRAVELURK_FIXTURES_DIR) + "/levels/" + fixture,
                  folder_ + "/L_0_0.plist", fs::copy_options::overwrite_existing);
}

void GameSceneFixture::setWindow(const engine::Size& designSize) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(designSize.width * 2.0f, designSize.height * 2.0f));
    director.setDesignResolutionSize(designSize.width, designSize.height,
                                     engine::ResolutionPolicy::NoBorder);
}

GameLauncher::Launch GameSceneFixture::play(unsigned seed, int chapter, int level) {
    GameLauncher::Launch launch =
        GameLauncher::playLevel(chapter, level, std::make_unique<SeededRandomSource>(seed));
    // Becomes null when the level is refused, so tests check the launch before using helpers that
    // dereference the layer.
    layer_ = launch.layer;
    return launch;
}

void GameSceneFixture::tap(engine::Point layerPoint) {
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(1));
    const engine::Point design = layer_->convertToWorldSpace(layerPoint);
    engine::Director& director = engine::Director::getInstance();
    // The dispatcher gets one touch carrying both forms of the place: UI coordinates and design
    // coordinates, the latter converted from the layer's own space.
    touch->setTouchInfo(director.convertToUI(design), design);
    director.getTouchDispatcher().touchesBegan({touch.get()});
    director.getTouchDispatcher().touchesEnded({touch.get()});
}

void GameSceneFixture::swipe(const std::vector<engine::Point>& layerPoints, bool lift) {
    if (layerPoints.empty()) {
        return;
    }
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(1));
    engine::Director& director = engine::Director::getInstance();
    engine::TouchDispatcher& dispatcher = director.getTouchDispatcher();
    // The first point begins the touch and later ones move it, so three points give one began and
    // two moved calls. The lift happens at the last point.
    for (std::size_t i = 0; i < layerPoints.size(); ++i) {
        const engine::Point design = layer_->convertToWorldSpace(layerPoints[i]);
        touch->setTouchInfo(director.convertToUI(design), design);
        if (i == 0) {
            dispatcher.touchesBegan({touch.get()});
        } else {
            dispatcher.touchesMoved({touch.get()});
        }
    }
    if (lift) {
        dispatcher.touchesEnded({touch.get()});
    }
}

void GameSceneFixture::tapWeaponButton(int weapon) {
    tapNode(layer_->getWeaponButtons()[static_cast<std::size_t>(weapon)]);
}

void GameSceneFixture::tapNode(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The node's middle goes through world space into layer space, because tap expects a layer
    // point. That takes in the position and scale of every parent between them.
    tap(layer_->convertToNodeSpace(
        node->convertToWorldSpace(engine::Point(0.5f * size.width, 0.5f * size.height))));
}

void GameSceneFixture::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop(dt);
    }
}

void GameSceneFixture::tickTo(int phase, int tick) {
    // The state is tested before a tick is run, so a timer already at the target costs no frame. A
    // target that has passed is noticed only when the guard runs out.
    for (int guard = 0; guard < 100000; ++guard) {
        const LevelTimer& timer = layer_->getLevelTimer();
        if (timer.phase() == phase && timer.tickCount() == tick) {
            return;
        }
        ticks(1);
    }
    FAIL() << "the level timer never reached phase " << phase << " tick " << tick;
}

int GameSceneFixture::childrenAtDepth(int depth) const {
    int count = 0;
    for (const engine::Node* child : layer_->getChildren()) {
        // Counts direct children alone, whether visible or not.
        count += child->getZOrder() == depth ? 1 : 0;
    }
    return count;
}

}  // namespace gametest
