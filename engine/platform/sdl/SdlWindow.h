#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

struct SdlWindowOptions {
    int width = 960;
    int height = 640;
    bool fullscreen = false;
    bool resizable = true;
    // Asks for the display's real pixels; the frame size is then larger than the window size.
    bool highDpi = true;
    // SDL's software renderer instead of the best accelerated one. Taken as well when the
    // accelerated one turns out to rasterise in software, unless SDL_RENDER_DRIVER names one.
    bool softwareRenderer = false;
    bool vsync = true;
    std::string title = "Gravelurk";
};

// The game's window and its renderer: what the rest of the engine calls the view. Sizes come in
// two units: the window's own coordinates, in which SDL reports the mouse, and the frame in
// drawable pixels, which the renderer and the design resolution work in. The video subsystem
// must be initialised first.
class SdlWindow {
public:
    // Null when SDL cannot make the window or any renderer for it (the reason is logged).
    static std::unique_ptr<SdlWindow> create(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& getRenderer() { return *renderer_; }
    SDL_Window* getSdlWindow() const { return window_; }
    Uint32 getWindowId() const { return SDL_GetWindowID(window_); }

    // Drawable pixels.
    Size getFrameSize() const;
    // Window coordinates, the unit of mouse positions.
    Size getWindowSize() const;
    // Drawable pixels per window coordinate (2 on a doubled high-DPI display).
    float getPixelRatio() const;

    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    void setTitle(const std::string& title);

    // Writes what has been drawn of the frame so far (call it before endFrame presents); false
    // with the reason logged when it cannot.
    bool saveScreenshot(const std::string& path);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    // The size asked for, which the window takes whenever it leaves full screen.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}  // namespace engine
