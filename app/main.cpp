#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/DemoApplication.h"
#include "app/InstallLayout.h"
#include "app/LevelApplication.h"
#include "app/StartupSettings.h"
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
#include "engine/platform/headless/HeadlessApplication.h"
#include "engine/platform/sdl/SdlApplication.h"

namespace {

// Exercises the value objects, the pool and a director running actions and timers once, so a
// broken engine core shows at start-up.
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

// The engine core, then the game's files in the folder the game would read them from.
int runSelfCheck(const std::string& resources) {
    const bool ok = checkValues() && checkDirector();
    engine::AutoreleasePool::current().drain();
    std::puts(ok ? "gravelurk engine self-check: ok" : "gravelurk engine self-check: FAILED");
    const std::string missing = gravelurk::missingResource(resources);
    if (missing.empty()) {
        std::printf("gravelurk resources %s: ok\n", resources.c_str());
    } else {
        std::printf("gravelurk resources %s: FAILED, %s is missing\n", resources.c_str(),
                    missing.c_str());
    }
    return ok && missing.empty() ? 0 : 1;
}

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The window, or the headless run, with the application in it. Touches and keys go to the
// director's dispatchers, where layers and menus listen.
int run(engine::ApplicationDelegate& application, const gravelurk::CommandLine& options,
        const std::string& resources) {
    if (options.headless) {
        engine::HeadlessApplication::Options run;
        run.width = options.width;
        run.height = options.height;
        run.frames = options.frames;
        run.screenshotPath = options.screenshotPath;
        run.statsPath = options.statsPath;
        run.resourceDirs = {resources};
        return engine::HeadlessApplication(application).run(run);
    }
    if (!options.screenshotPath.empty() && !hasDisplay()) {
        // Shooting a frame needs no screen: SDL's dummy driver gives a window in memory.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    engine::SdlApplication::Options run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.fullscreen = options.fullscreen;
    run.window.softwareRenderer = options.softwareRenderer;
    run.frames = options.frames;
    run.screenshotPath = options.screenshotPath;
    run.statsPath = options.statsPath;
    run.resourceDirs = {resources};
    return engine::SdlApplication(application).run(run);
}

}  // namespace

int main(int argc, char** argv) {
    gravelurk::CommandLine options;
    std::string error;
    if (!gravelurk::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "gravelurk: %s\nRun with --help for the list of options.\n",
                     error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(gravelurk::commandLineUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(gravelurk::commandLineVersion().c_str());
        return 0;
    }
    const std::string resources =
        options.resourceDir.empty() ? gravelurk::defaultResourceDir(gravelurk::runningProgramPath(),
                                                                    GRAVELURK_DEFAULT_RESOURCES_DIR)
                                    : options.resourceDir;
    if (options.selfCheck) {
        return runSelfCheck(resources);
    }
    if (!gravelurk::applyStartupSettings(options, resources, error)) {
        std::fprintf(stderr, "gravelurk: %s\n", error.c_str());
        return 2;
    }

    if (options.playChapter > 0) {
        gravelurk::LevelApplication game(options.playChapter - 1, options.playLevel - 1, resources,
                                         options.autoplay);
        const int status = run(game, options, resources);
        // The reason was shown in the level's message box, and logged with it.
        return game.refusal().empty() ? status : 1;
    }
    if (options.demo) {
        gravelurk::DemoApplication demo;
        return run(demo, options, resources);
    }
    AppDelegate game(resources);
    return run(game, options, resources);
}
