/*
 * Runs the game for a set number of fixed steps against an offscreen target and reports success as
 * an exit status. The target comes first, then the services and the frame size, and only then is
 * the game launched. Launched or not, the run passes through the same shutdown at the end.
 */
#include "engine/platform/headless/HeadlessApplication.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/sdl/SdlFrameStatistics.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlServices.h"

namespace engine {

int HeadlessApplication::run(const Options& options) {
    auto target = SdlOffscreenTarget::create(options.width, options.height);
    if (!target) {
        return 1;
    }
    SdlServices services({options.resourceDirs, /*audio=*/false, nullptr});
    Director& director = Director::getInstance();
    director.setFrameSize(
        Size(static_cast<float>(options.width), static_cast<float>(options.height)));

    int status = 0;
    SdlFrameStatistics statistics(target->getRenderer());
    if (!options.statsPath.empty() && !statistics.writeCsv(options.statsPath)) {
        status = 1;
    } else if (!application_.applicationDidFinishLaunching()) {
        logError("HeadlessApplication: the game did not launch");
        status = 1;
    } else {
        // The step is read after the launch, so an interval the game sets there counts.
        const float step = static_cast<float>(director.getAnimationInterval());
        const bool shoots = !options.screenshotPath.empty();
        for (int frame = 0; frame < options.frames && !director.isEnding(); ++frame) {
            // Nobody sees the frames before the last: they run at the speed of the logic.
            if (shoots && frame + 1 == options.frames) {
                director.setRenderer(&target->getRenderer());
            }
            director.mainLoop(step);
        }
        if (shoots && !target->savePNG(options.screenshotPath)) {
            status = 1;
        }
    }
    director.end();
    director.mainLoop(0.0f);
    // The director is a singleton and outlives the target, so it must let go of the renderer
    // before the target is destroyed on return.
    director.setRenderer(nullptr);
    return status;
}

}  // namespace engine
