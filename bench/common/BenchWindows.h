#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "bench/common/FrameRunSettings.h"
#include "bench/common/RunResult.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace benchdriver {

// Starts SDL, opens a plain SDL window and renderer of the run's size and backend, and runs
// draw in them; the result's info starts with the renderer's name. SDL is shut down after. Every
// benchmark opens its window the same way, fixed in size and without vertical sync, since a
// frame's cost is measured and not the display's rate.
RunResult runInRawWindow(const FrameRunSettings& settings, const std::string& title,
                         const std::function<RunResult(SDL_Renderer*)>& draw);

// The same through our engine's SdlWindow, as the game opens it.
RunResult runInEngineWindow(const FrameRunSettings& settings, const std::string& title,
                            const std::function<RunResult(engine::SdlWindow&)>& draw);

// Takes what the window system sent, as a game's frame does, so that it never piles up.
void drainEvents();

// Writes what the renderer holds as a PNG; false with SDL's error on failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path);

// Draws the director's next frame without presenting it and writes it as a PNG.
bool saveNextEngineFrame(engine::SdlWindow& window, float step, const std::string& path);

}  // namespace benchdriver
