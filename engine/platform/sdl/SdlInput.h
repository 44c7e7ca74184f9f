#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

// Turns SDL's input events into the engine's touches and keys. The left mouse button is one
// finger (touch id 0, moves while held); SDL's finger events are real multi-touch, each finger
// keeping one touch id (1 and up, lowest free) for its gesture. Escape and the Android back key
// are the back key, the menu key and F1 the menu key.
class SdlInput {
public:
    // View pixels (origin top left) to design points (origin lower left, y up).
    using ViewToDesign = std::function<Point(const Point& viewPixels)>;

    SdlInput(TouchDispatcher& touches, KeypadDispatcher& keys, ViewToDesign viewToDesign);

    // The window's size in its own coordinates (the mouse's unit) and in pixels (the view's
    // unit); finger positions come normalised to the window.
    void setViewSize(const Size& windowSize, const Size& framePixels);
    void setViewToDesign(ViewToDesign viewToDesign) { viewToDesign_ = std::move(viewToDesign); }

    // True when the event was input and has been dispatched.
    bool handleEvent(const SDL_Event& event);
    // Ends every touch in progress as cancelled: the window lost focus or went away.
    void cancelAllTouches();

    int getActiveTouchCount() const;

private:
    void begin(RefPtr<Touch>& slot, int id, const Point& viewPixels);
    void move(Touch* touch, const Point& viewPixels);
    void end(RefPtr<Touch>& slot, const Point& viewPixels);
    Point mouseToView(int x, int y) const;
    Point fingerToView(float x, float y) const;
    int lowestFreeFingerId() const;
    bool handleKey(const SDL_KeyboardEvent& key);

    TouchDispatcher& touches_;
    KeypadDispatcher& keys_;
    ViewToDesign viewToDesign_;
    Size windowSize_{1.0f, 1.0f};
    Size framePixels_{1.0f, 1.0f};
    RefPtr<Touch> mouseTouch_;
    std::map<SDL_FingerID, RefPtr<Touch>> fingers_;
};

}  // namespace engine
