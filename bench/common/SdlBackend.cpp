/*
 * Picks SDL's render driver through hints and afterwards checks which one SDL really made. The
 * names from backendName serve as hint value, command-line word and expected driver name, so they
 * must stay SDL's own spelling.
 */
#include "bench/common/SdlBackend.h"

#include <cstring>

namespace benchdriver {

const char* backendName(Backend backend) {
    return backend == Backend::Software ? "software" : "opengl";
}

// An unknown name leaves backend as it was.
bool parseBackend(const std::string& name, Backend& backend) {
    for (const Backend known : {Backend::Software, Backend::OpenGl}) {
        if (name == backendName(known)) {
            backend = known;
            return true;
        }
    }
    return false;
}

void requestSdlBackend(Backend backend) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, backendName(backend));
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Naming a driver turns SDL's command batching off unless asked for; our window asks.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Left to itself SDL would present a software window through OpenGL; software means software.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, backend == Backend::Software ? "0" : "1");
}

RunResult checkSdlBackend(SDL_Renderer* renderer, Backend backend) {
    RunResult result;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
        result.info = std::string("no SDL renderer: ") + SDL_GetError();
        return result;
    }
    // A hint is only a wish: SDL may fall back to another driver, say opengles2 when opengl was
    // asked for.
    if (std::strcmp(info.name, backendName(backend)) != 0) {
        result.info = std::string("SDL chose the ") + info.name + " renderer instead of " +
                      backendName(backend);
        return result;
    }
    result.ok = true;
    result.info = info.name;
    if (backend == Backend::OpenGl) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Looked up at run time, so no OpenGL library has to be linked for it. If the function or
        // its answer is missing, info keeps SDL's driver name.
        auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) {
            result.info = reinterpret_cast<const char*>(name);
        }
    }
    return result;
}

}  // namespace benchdriver
