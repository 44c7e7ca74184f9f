/*
 * Translates SDL events into delegate calls, with a single flag deciding whether a call goes out.
 * handleEvent sorts by event type and hands window events to handleWindowEvent; both return
 * whether the event was taken. A render reset takes its own path and leaves the flag alone.
 */
#include "engine/platform/sdl/SdlLifecycle.h"

#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/PlatformNotifications.h"

namespace engine {

SdlLifecycle::SdlLifecycle(ApplicationDelegate& application, SdlRenderer& renderer)
    : application_(application), renderer_(renderer) {}

bool SdlLifecycle::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return handleWindowEvent(event.window);
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            enterForeground();
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            resetRenderDevice();
            return true;
        default:
            return false;
    }
}

bool SdlLifecycle::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground();
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The handler is given no size and has to ask for it. The event counts as handled even
            // with no handler set.
            if (resized_) {
                resized_();
            }
            return true;
        default:
            return false;
    }
}

void SdlLifecycle::enterBackground() {
    if (inBackground_) {
        return;
    }
    // Set before the delegate runs, so an event handled from inside that call already sees the new
    // state. When minimised is followed by hidden, the second event stops at the check above.
    inBackground_ = true;
    application_.applicationDidEnterBackground();
}

void SdlLifecycle::enterForeground() {
    // Restoring from maximised and the first showing of the window are no return trips.
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    application_.applicationWillEnterForeground();
}

void SdlLifecycle::resetRenderDevice() {
    logInfo("SdlLifecycle: the render device was reset; textures upload again");
    // Invalidating comes before the notification, so an observer that draws in response gets fresh
    // uploads.
    renderer_.invalidateTextures();
    NotificationCenter::getInstance().postNotification(kEventComeToForeground);
}

}  // namespace engine
