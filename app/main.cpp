#include <cstdio>
#include <cstring>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/FadeActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace {

void printUsage() {
    std::puts(
        "Usage: gravelurk [--help]\n"
        "Runs the engine's headless self-check until the game has a screen.");
}

bool checkValues() {
    auto* settings = engine::Dictionary::create();
    settings->setObject(engine::String::create("42 zombies"), "count");
    return settings->intForKey("count") == 42;
}

// One second of frames of a scene whose node moves, turns and fades, then a timer and the end
// of the sequence must both have happened on the frame they are due.
bool checkDirector() {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    auto* scene = engine::Scene::create();
    director.runWithScene(scene);
    auto* node = engine::Node::create();
    scene->addChild(node);
    int ticks = 0;
    int finishedFrame = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    node->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, {240.0f, 160.0f}), engine::RotateBy::create(0.25f, 90.0f),
         engine::FadeTo::create(0.25f, 0), engine::CallFunc::create([&] {
             finishedFrame = static_cast<int>(director.getTotalFrames());
         })}));
    for (int frame = 0; frame < 62; ++frame) {
        director.mainLoop(1.0f / 60.0f);
    }
    const bool ok = ticks == 10 && finishedFrame == 61 &&
                    node->getPosition() == engine::Point(240.0f, 160.0f) &&
                    node->getRotation() == 90.0f && node->getOpacity() == 0;
    director.end();
    director.mainLoop(0.0f);
    return ok;
}

int runSelfCheck() {
    const bool ok = checkValues() && checkDirector();
    engine::AutoreleasePool::current().drain();
    std::puts(ok ? "gravelurk engine self-check: ok" : "gravelurk engine self-check: FAILED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
    }
    return runSelfCheck();
}
