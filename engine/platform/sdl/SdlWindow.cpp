#include "engine/platform/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The name of the rasteriser in software (Mesa's llvmpipe and the like, all a machine without a
// GPU has) that an OpenGL renderer draws through; empty for a GPU's. On such a machine SDL's
// software renderer draws the game's frames in less than half the time, on one core.
std::string softwareRasteriserOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0 ||
        !SDL_GL_GetCurrentContext()) {
        return "";
    }
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    if (!text) {
        return "";
    }
    std::string name(reinterpret_cast<const char*>(text));
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer"}) {
        if (lower.find(software) != std::string::npos) {
            return name;
        }
    }
    return "";
}

// Whether the user named SDL's render driver (SDL_RENDER_DRIVER): that choice stands.
bool driverIsNamed() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

// SDL's software renderer by its index: asked for by flags alone, SDL gives a driver that
// SDL_RENDER_DRIVER names instead.
int softwareDriverIndex() {
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, "software") == 0) {
            return index;
        }
    }
    return -1;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const SdlWindowOptions& options) {
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    // A full-screen window opens at the desktop's size: made at the windowed size and grown
    // afterwards, some GL drivers keep drawing into a buffer of the first size.
    int width = options.width;
    int height = options.height;
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logError(std::string("SdlWindow: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // Batching lets SDL merge its own commands even when a renderer was asked for by name.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = nullptr;
    if (!options.softwareRenderer) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) {
            rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        if (!renderer) {
            logWarning(std::string("SdlWindow: no accelerated renderer, drawing in software: ") +
                       SDL_GetError());
        } else if (const std::string rasteriser = softwareRasteriserOf(renderer);
                   !rasteriser.empty() && !driverIsNamed()) {
            logInfo("SdlWindow: OpenGL draws through " + rasteriser +
                    ", in software; SDL's software renderer is faster here");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // SDL's software renderer presents through the window's framebuffer, which SDL would
        // otherwise make an OpenGL texture of: without a GPU that is a second pass of software
        // rasterising over every pixel, and the GL driver's memory besides.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, softwareDriverIndex(), SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logError(std::string("SdlWindow: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        logInfo(std::string("SdlWindow: drawing with SDL's ") + info.name + " renderer");
    }
    auto sdlWindow =
        std::unique_ptr<SdlWindow>(new SdlWindow(window, std::make_unique<SdlRenderer>(renderer)));
    sdlWindow->windowedWidth_ = options.width;
    sdlWindow->windowedHeight_ = options.height;
    return sdlWindow;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    SDL_DestroyWindow(window_);
}

Size SdlWindow::getFrameSize() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

Size SdlWindow::getWindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

float SdlWindow::getPixelRatio() const {
    const Size window = getWindowSize();
    return window.width > 0.0f ? getFrameSize().width / window.width : 1.0f;
}

bool SdlWindow::setFullscreen(bool fullscreen) {
    const bool wasFullscreen = isFullscreen();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("SdlWindow: cannot change full-screen mode: ") + SDL_GetError());
        return false;
    }
    if (wasFullscreen && !fullscreen) {
        // A window opened full screen was opened at the desktop's size; back to the asked one.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    return true;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::saveScreenshot(const std::string& path) {
    renderer_->flush();
    const Size frame = getFrameSize();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width),
                                       static_cast<int>(frame.height), 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = false;
    if (!shot) {
        logError(std::string("SdlWindow: no surface for a screenshot: ") + SDL_GetError());
    } else if (SDL_RenderReadPixels(renderer_->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                    shot->pixels, shot->pitch) != 0) {
        logError(std::string("SdlWindow: cannot read the frame back: ") + SDL_GetError());
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        logError("SdlWindow: cannot write " + path + ": " + IMG_GetError());
    } else {
        saved = true;
    }
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine
