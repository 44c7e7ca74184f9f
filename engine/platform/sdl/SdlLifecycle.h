#pragma once

#include <SDL.h>

#include <functional>

#include "engine/platform/ApplicationDelegate.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

// Turns SDL's window and application events into the game's life cycle. A minimised or hidden
// window (or a mobile app sent away) is "entered the background", its return "will enter the
// foreground", each told once per trip however many events SDL sends for it. A lost render
// device makes every texture upload again and posts kEventComeToForeground.
class SdlLifecycle {
public:
    SdlLifecycle(ApplicationDelegate& application, SdlRenderer& renderer);

    // Called after the window's drawable size changed.
    void setResizeHandler(std::function<void()> handler) { resized_ = std::move(handler); }

    // True when the event was one of the life cycle's and has been handled.
    bool handleEvent(const SDL_Event& event);
    bool isInBackground() const { return inBackground_; }

private:
    bool handleWindowEvent(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();
    void resetRenderDevice();

    ApplicationDelegate& application_;
    SdlRenderer& renderer_;
    std::function<void()> resized_;
    bool inBackground_ = false;
};

}  // namespace engine
