#pragma once

#include <SDL.h>

#include <string>

#include "bench/common/RunResult.h"

namespace benchdriver {

// "software" or "opengl": SDL's name of the driver, and the word the child runs are started with.
const char* backendName(Backend backend);
bool parseBackend(const std::string& name, Backend& backend);

// Asks SDL for the renderer the run is about, batching its commands and without vertical sync;
// call before the renderer is made.
void requestSdlBackend(Backend backend);

// The renderer's name (and OpenGL's renderer string on OpenGL) when it is the one asked for;
// otherwise an error result, so that a fallback is never measured as the wrong thing.
RunResult checkSdlBackend(SDL_Renderer* renderer, Backend backend);

}  // namespace benchdriver
