#pragma once

#include <SDL.h>

#include <string>

#include "bench/bunnymark/RunSettings.h"

namespace bunnymark {

// Asks SDL for the renderer the run is about, batching its commands and without vertical sync;
// call before the renderer is made.
void requestSdlBackend(Backend backend);

// The renderer's name (and OpenGL's renderer string on OpenGL) when it is the one asked for;
// otherwise an error result, so that a fallback is never measured as the wrong thing.
RunResult checkSdlBackend(SDL_Renderer* renderer, Backend backend);

}  // namespace bunnymark
