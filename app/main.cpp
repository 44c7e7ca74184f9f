#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "app/DemoApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/headless/HeadlessApplication.h"
#include "engine/platform/sdl/SdlApplication.h"

namespace {

// Exercises the value objects and the pool once, so a broken engine core shows at start-up.
int runSelfCheck() {
    auto* settings = engine::Dictionary::create();
    settings->setObject(engine::String::create("42 zombies"), "count");
    const bool ok = settings->intForKey("count") == 42;
    engine::AutoreleasePool::current().drain();
    std::puts(ok ? "gravelurk engine self-check: ok" : "gravelurk engine self-check: FAILED");
    return ok ? 0 : 1;
}

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    gravelurk::CommandLine options;
    std::string error;
    if (!gravelurk::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "gravelurk: %s\n%s", error.c_str(), gravelurk::kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(gravelurk::kUsage, stdout);
        return 0;
    }
    if (options.selfCheck) {
        return runSelfCheck();
    }
    const std::string resources =
        options.resourceDir.empty() ? GRAVELURK_DEFAULT_RESOURCES_DIR : options.resourceDir;

    engine::TouchDispatcher touches;
    engine::KeypadDispatcher keys;
    gravelurk::DemoApplication game(touches, keys);
    if (options.headless) {
        engine::HeadlessApplication::Options run;
        run.width = options.width;
        run.height = options.height;
        run.frames = options.frames;
        run.screenshotPath = options.screenshotPath;
        run.resourceDirs = {resources};
        return engine::HeadlessApplication(game).run(run);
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
    run.resourceDirs = {resources};
    return engine::SdlApplication(game, touches, keys).run(run);
}
