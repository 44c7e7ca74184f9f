#include "bench/bunnymark/BunnyAtlas.h"
#include "bench/bunnymark/BunnyField.h"
#include "bench/bunnymark/FrameLoop.h"
#include "bench/bunnymark/Runners.h"
#include "bench/common/BenchWindows.h"
#include "bench/common/FrameTimer.h"
#include "engine/core/Director.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"

namespace bunnymark {
namespace {

// The bunnies as sprites of one atlas texture, each sliding there and back and, if it turns,
// turning for ever: the motion BunnyField::poseAt works out for the other runners.
engine::Scene* makeScene(const RunSettings& settings) {
    const BunnyAtlas atlas;
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(
        atlas.getPixels(), BunnyAtlas::kSize, BunnyAtlas::kSize);
    engine::Scene* scene = engine::Scene::create();
    const BunnyField field(settings.sprites, settings.fieldWidth(), settings.fieldHeight());
    for (const Bunny& bunny : field.getBunnies()) {
        const engine::Rect cell(static_cast<float>(BunnyAtlas::cellX(bunny.frame)),
                                static_cast<float>(BunnyAtlas::cellY(bunny.frame)),
                                BunnyAtlas::kCell, BunnyAtlas::kCell);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, cell);
        sprite->setPosition(bunny.startX, bunny.startY);
        sprite->setColor(engine::Color3B(bunny.red, bunny.green, bunny.blue));
        const engine::Point there(bunny.dx, bunny.dy);
        // Two opposite moves of legSeconds each make one round trip and bring the sprite back to
        // its start, so repeating them adds no lasting shift.
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(bunny.legSeconds, there),
                                      engine::MoveBy::create(bunny.legSeconds, -there)})));
        if (bunny.spinDegreesPerSecond != 0.0f) {
            // One turn action lasts a second, so its angle equals the speed in degrees per second;
            // a negative speed turns the other way.
            sprite->runAction(engine::RepeatForever::create(
                engine::RotateBy::create(1.0f, bunny.spinDegreesPerSecond)));
        }
        scene->addChild(sprite);
    }
    return scene;
}

RunResult drawScene(engine::SdlWindow& window, const RunSettings& settings) {
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&window.getRenderer());
    director.setFrameSize(window.getFrameSize());
    // The field's points are the design area, which the director scales to the window.
    director.setDesignResolutionSize(static_cast<float>(settings.fieldWidth()),
                                     static_cast<float>(settings.fieldHeight()),
                                     engine::ResolutionPolicy::ExactFit);
    director.setClearColor(engine::Color4B(40, 44, 52, 255));
    director.runWithScene(makeScene(settings));
    // The scene goes on stage at the first frame and its actions take their first step, which
    // starts them at time zero, at the second; frame n then shows the bunnies n steps on.
    director.mainLoop(0.0f);
    director.mainLoop(0.0f);
    RunResult result = benchdriver::timeFrames(settings, [&](int) {
        benchdriver::drainEvents();
        director.mainLoop(kFrameSeconds);
    });
    if (!settings.snapshotPath.empty() &&
        !benchdriver::saveNextEngineFrame(window, kFrameSeconds, settings.snapshotPath)) {
        result = RunResult::failure("cannot write the snapshot");
    }
    director.end();
    director.mainLoop(0.0f);
    director.setRenderer(nullptr);
    return result;
}

}  // namespace

RunResult runEngine(const RunSettings& settings) {
    return benchdriver::runInEngineWindow(
        settings, "bunnymark: engine",
        [&](engine::SdlWindow& window) { return drawScene(window, settings); });
}

}  // namespace bunnymark
