/*
 * Starts the engine demo at 60 frames a second and hands its scene to the director, or returns
 * false before a scene runs if the layer cannot be built.
 */
#include "app/DemoApplication.h"

#include "app/DemoLayer.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace gravelurk {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    // A 960 x 640 frame gives 480 x 320 points. The area has the frame's own proportions, so
    // NoBorder has nothing to crop.
    director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
    director.setAnimationInterval(1.0 / 60.0);
    director.setClearColor({28, 34, 46, 255});
    // Created after the design size is set, because DemoLayer::init places its parts by the
    // director's window size.
    DemoLayer* layer = DemoLayer::create();
    if (!layer) {
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    director.runWithScene(scene);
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

}  // namespace gravelurk
