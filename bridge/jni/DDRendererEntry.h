#pragma once

#include <functional>

// The Java renderer's entry point, called each time its drawing surface is created, with the
// surface's size in pixels. The first call of the process launches the game; every later one
// means the drawing context was lost and made again (typically after a return from the
// background): the host rebuilds its drawing state and reloads its textures, then the engine's
// kEventComeToForeground is posted so that objects with device buffers rebuild them, and last
// the host puts the default drawing state back, which those rebuilds may have changed. The
// scene stack survives; nothing else is created again.
class DDRendererEntry {
public:
    // What the Android program plugs in: it owns the view, the application object and the
    // drawing state, none of which the bridge knows.
    struct Host {
        // Size the view, create the application object and start its run loop.
        std::function<void(int width, int height)> launch;
        // Re-initialise the drawing primitives and state, reload shaders and every cached
        // texture.
        std::function<void()> restoreDrawing;
        // Put the default drawing state back once every object has rebuilt its buffers.
        std::function<void()> resetDefaultState;
    };

    static void setHost(Host host);
    // False when no host is set: the surface is then not taken as the first one.
    static bool surfaceCreated(int width, int height);
    static bool hasLaunched();
};
