/*
 * Opens an SDL window, launches the game in it and drives the director until the window closes,
 * the game ends or the frame limit is reached. Each pass of the loop empties the event queue, runs
 * one director frame and sleeps for what is left of the interval; the measured time becomes the
 * next step. Events go first to the loop's own keys, then to the life cycle and last to the input.
 * Window, services and statistics live in an inner scope, so they are gone before SDL shuts down.
 */
#include "engine/platform/sdl/SdlApplication.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/PlatformNotifications.h"
#include "engine/platform/sdl/SdlFrameStatistics.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlLifecycle.h"
#include "engine/platform/sdl/SdlServices.h"

namespace engine {
namespace {

// A frame that took longer (a breakpoint, a dragged window) counts as this long, so that
// nothing jumps across the screen afterwards.
constexpr double kLongestStep = 0.25;

// Measures time with SDL's performance counter, from one lap to the next; the first lap counts
// from construction.
class Stopwatch {
public:
    Stopwatch() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
    // Seconds since the last lap.
    double lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last_) / frequency_;
        last_ = now;
        return seconds;
    }
    // Leaves the lap running, so the sleep that follows is still part of the next lap.
    double sinceLap() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_;
    }

private:
    double frequency_;
    Uint64 last_ = SDL_GetPerformanceCounter();
};

// Runs the loop once SDL, the window and the back ends are up.
class Loop {
public:
    Loop(ApplicationDelegate& application, SdlWindow& window, SdlFrameStatistics& statistics)
        : window_(window),
          statistics_(statistics),
          director_(Director::getInstance()),
          input_(director_.getTouchDispatcher(), director_.getKeypadDispatcher(),
                 [this](const Point& p) { return director_.convertToGL(p); }),
          lifecycle_(application, window.getRenderer()) {
        // The order matters: the director and the input take the new size first, the application
        // then adapts to it, and the listeners come last because they lay themselves out from the
        // result.
        lifecycle_.setResizeHandler([this, &application] {
            followFrame();
            application.applicationDidResize();
            NotificationCenter::getInstance().postNotification(kEventWindowResized);
        });
        followFrame();
    }

    int run(int frames, const std::string& screenshotPath) {
        Stopwatch stopwatch;
        // No frame has been measured yet, so the first step is the nominal interval.
        double step = director_.getAnimationInterval();
        for (int frame = 0; frames == 0 || frame < frames; ++frame) {
            if (!handleEvents() || director_.isEnding()) {
                break;
            }
            if (lifecycle_.isInBackground()) {
                // Sleeps until an event arrives or 100 ms pass. With a null pointer the event
                // stays in the queue for the next poll.
                SDL_WaitEventTimeout(nullptr, 100);
                // Drops the time spent in the background, which would otherwise end up in the next
                // step.
                stopwatch.lap();
                // Cancels the loop's increment, so passes in the background do not use up the
                // frame limit.
                --frame;
                continue;
            }
            const bool last = frames > 0 && frame + 1 == frames;
            if (last && !screenshotPath.empty()) {
                return drawLastFrame(static_cast<float>(step), screenshotPath);
            }
            director_.mainLoop(static_cast<float>(step));
            const double rest = director_.getAnimationInterval() - stopwatch.sinceLap();
            if (rest > 0.0) {
                // At an interval of 1/60 s and 5 ms of work, 11.67 ms remain and the cast makes it
                // 11: the wait asked for is never longer than the rest.
                SDL_Delay(static_cast<Uint32>(rest * 1000.0));
            }
            // The lap covers work and sleep together, so the step is the real time between frames,
            // up to the cap.
            step = std::min(stopwatch.lap(), kLongestStep);
        }
        return 0;
    }

private:
    void followFrame() {
        const Size frame = window_.getFrameSize();
        // A frame without area is kept from the director, which stays at its last usable size.
        if (frame.width > 0.0f && frame.height > 0.0f) {
            director_.setFrameSize(frame);
        }
        // The input gets both sizes because window units and frame pixels can differ, as on a
        // high-density display.
        input_.setViewSize(window_.getWindowSize(), frame);
    }

    // False once the window was closed.
    bool handleEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The window's close button; SDL also turns it into a quit when it is the last
            // window, but not for every driver or hint setting.
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                return false;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A button held while the window loses focus is never released here.
                input_.cancelAllTouches();
            }
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                !event.key.repeat) {
                // Repeats are excluded above, so holding the key switches once; the key press is
                // not passed on to the game.
                window_.setFullscreen(!window_.isFullscreen());
                continue;
            }
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
                statistics_.toggleOverlay();
                continue;
            }
            // An event the life cycle claims does not reach the input.
            if (!lifecycle_.handleEvent(event)) {
                input_.handleEvent(event);
            }
        }
        return true;
    }

    int drawLastFrame(float step, const std::string& path) {
        SdlRenderer& renderer = window_.getRenderer();
        // The picture is read back before presenting, since SDL leaves the back buffer's contents
        // undefined afterwards. The frame is therefore presented by hand once it is saved.
        renderer.setPresentsFrames(false);
        director_.mainLoop(step);
        const bool saved = window_.saveScreenshot(path);
        renderer.setPresentsFrames(true);
        SDL_RenderPresent(renderer.getSdlRenderer());
        return saved ? 0 : 1;
    }

    SdlWindow& window_;
    SdlFrameStatistics& statistics_;
    // Must stay declared before the input, whose initialiser reads it: members are initialised in
    // the order of declaration.
    Director& director_;
    SdlInput input_;
    SdlLifecycle lifecycle_;
};

}  // namespace

int SdlApplication::run(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("SdlApplication: SDL cannot start: ") + SDL_GetError());
        return 1;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (options.frames == 0 && (driver == "offscreen" || driver == "dummy")) {
        // Nobody could see the window, and nobody could close it.
        logError("SdlApplication: there is no display (SDL's " + driver +
                 " video driver); run a set number of frames, or headless");
        SDL_Quit();
        return 1;
    }
    logInfo("SdlApplication: SDL's " + driver + " video driver");
    // Stands for a failed window or launch; only the loop's result replaces it with success.
    int status = 1;
    {
        auto window = SdlWindow::create(options.window);
        if (window) {
            SdlServices services({options.resourceDirs, /*audio=*/true, window->getSdlWindow()});
            Director& director = Director::getInstance();
            director.setRenderer(&window->getRenderer());
            director.setFrameSize(window->getFrameSize());
            SdlFrameStatistics statistics(window->getRenderer());
            if (!options.statsPath.empty() && !statistics.writeCsv(options.statsPath)) {
                status = 1;
            } else if (application_.applicationDidFinishLaunching()) {
                Loop loop(application_, *window, statistics);
                status = loop.run(options.frames, options.screenshotPath);
            } else {
                logError("SdlApplication: the game did not launch");
            }
            director.end();
            director.mainLoop(0.0f);
            // The director outlives the window, so it must not keep a pointer to the window's
            // renderer.
            director.setRenderer(nullptr);
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace engine
