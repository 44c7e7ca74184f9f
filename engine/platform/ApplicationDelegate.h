#pragma once

namespace engine {

// What the run loop tells the game about its life: launched once, then any number of trips to
// the background and back (a minimised or hidden window on a desktop).
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // False stops the program before its first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The window's frame changed size; the director already has the new frame size. The
    // application fits its design area to it here, before kEventWindowResized is posted.
    virtual void applicationDidResize() {}
};

}  // namespace engine
