/*
 * Feeds hand-made SDL events to SdlInput and records what its touch and keypad dispatchers
 * deliver. The helper functions build the events, the fixture joins a private pair of dispatchers
 * to the input, and Recorder and Keys note what arrives, in order. A position goes from window
 * coordinates, or a finger's share of the window, to frame pixels and then through the director to
 * design points. Mouse and fingers thus end up as the same kind of touch, told apart by id.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/sdl/SdlInput.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// A copy of the touch at the time of the call, because the same Touch may have moved on when the
// test looks. The location is in design points with y upwards, the view in frame pixels with y
// downwards.
struct Seen {
    std::string phase;
    int id;
    Point location;
    Point view;
};

class Recorder : public TargetedTouchDelegate {
public:
    bool onTouchBegan(Touch* t) override { return note("began", t); }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    std::vector<Seen> seen;

private:
    // The true is what onTouchBegan passes on to claim the touch; a targeted delegate that does
    // not claim it is not sent its later phases.
    bool note(const char* phase, Touch* t) {
        seen.push_back({phase, t->getId(), t->getLocation(), t->getLocationInView()});
        return true;
    }
};

class Keys : public KeypadDelegate {
public:
    void keyBackClicked() override { pressed += "B"; }
    void keyMenuClicked() override { pressed += "M"; }
    std::string pressed;
};

// The which field names the mouse an event comes from. SDL sets it to SDL_TOUCH_MOUSEID for mouse
// events it makes up from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as shares of the window from 0 to 1, not in window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// A 480 × 320 window on a doubled high-DPI display, with the game's 320-high design area:
// a window coordinate is two pixels and a design point two pixels too.
class PlatformInput : public EngineFixture {
protected:
    // The conversion handed to input_ captures this but asks the director when an event comes in,
    // so it can be made before the sizes are set in the body. The dispatchers are declared ahead
    // of input_, which is given them here.
    PlatformInput() : input_(touches_, keys_, viewToDesign()) {
        director().setFrameSize(Size(960, 640));
        director().setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        // Window size and frame size together give the scale, 960 / 480 = 2 pixels for a window
        // coordinate.
        input_.setViewSize(Size(480, 320), director().getFrameSize());
        touches_.addTargetedDelegate(&recorder_, 0, true);
        keys_.addDelegate(&keyRecorder_);
    }
    // Members are destroyed in reverse order, so the recorders go before the dispatchers; they are
    // taken off first, so that no dispatcher is left with a dead delegate.
    ~PlatformInput() override {
        touches_.removeAllDelegates();
        keys_.removeDelegate(&keyRecorder_);
    }
    SdlInput::ViewToDesign viewToDesign() {
        return [this](const Point& p) { return director().convertToGL(p); };
    }

    TouchDispatcher touches_;
    KeypadDispatcher keys_;
    SdlInput input_;
    Recorder recorder_;
    Keys keyRecorder_;
};

TEST_F(PlatformInput, TheLeftMouseButtonIsOneTouchInDesignPoints) {
    EXPECT_FALSE(input_.handleEvent(mouseMotion(5, 5)));  // hovering is no touch
    EXPECT_TRUE(input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    EXPECT_TRUE(input_.handleEvent(mouseMotion(100, 300)));
    EXPECT_TRUE(input_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 479, 319)));
    EXPECT_FALSE(input_.handleEvent(mouseMotion(200, 200)));

    ASSERT_EQ(recorder_.seen.size(), 3u);
    const char* phases[] = {"began", "moved", "ended"};
    // The press at window (10, 20) is pixel (20, 40). With two pixels to a point and y turned
    // round in a frame 640 high, that is design point (10, (640 - 40) / 2) = (10, 300).
    const Point views[] = {Point(20, 40), Point(200, 600), Point(958, 638)};
    const Point designs[] = {Point(10, 300), Point(100, 20), Point(479, 1)};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder_.seen[i].phase, phases[i]);
        EXPECT_EQ(recorder_.seen[i].id, 0);
        EXPECT_TRUE(recorder_.seen[i].view.fuzzyEquals(views[i], 1e-3f));
        EXPECT_TRUE(recorder_.seen[i].location.fuzzyEquals(designs[i], 1e-3f));
    }
    EXPECT_EQ(input_.getActiveTouchCount(), 0);
}

TEST_F(PlatformInput, OtherButtonsAndMouseEventsMadeFromFingersAreNoTouches) {
    EXPECT_FALSE(input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)));
    // SDL reports such a finger twice, as a finger and as a mouse; taking both would start two
    // touches.
    EXPECT_FALSE(input_.handleEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)));
    // No press was accepted before, so there is no touch for this release to end.
    EXPECT_FALSE(input_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)));
    EXPECT_TRUE(recorder_.seen.empty());
}

TEST_F(PlatformInput, FingersAreSeparateTouchesWithTheLowestFreeId) {
    input_.handleEvent(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
    EXPECT_EQ(input_.getActiveTouchCount(), 2);
    input_.handleEvent(finger(SDL_FINGERMOTION, 502, 0.5f, 0.25f));
    input_.handleEvent(finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 503, 0.0f, 1.0f));
    // A finger that never went down has no touch to move, so its event is not handled and nothing
    // is recorded.
    EXPECT_FALSE(input_.handleEvent(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)));

    ASSERT_EQ(recorder_.seen.size(), 5u);
    // Fingers count from 1, as 0 is the id of the mouse touch.
    EXPECT_EQ(recorder_.seen[0].id, 1);
    // 0.25 of 960 is pixel 240 and 0.5 of 640 is pixel 320, so the design point is (120, (640 -
    // 320) / 2) = (120, 160).
    EXPECT_TRUE(recorder_.seen[0].location.fuzzyEquals(Point(120, 160), 1e-3f));
    EXPECT_EQ(recorder_.seen[1].id, 2);
    EXPECT_EQ(recorder_.seen[2].phase, "moved");
    EXPECT_EQ(recorder_.seen[2].id, 2);
    EXPECT_TRUE(recorder_.seen[2].location.fuzzyEquals(Point(240, 240), 1e-3f));
    EXPECT_EQ(recorder_.seen[3].phase, "ended");
    EXPECT_EQ(recorder_.seen[3].id, 1);
    // The freed id is handed out again while finger 2 is still down.
    EXPECT_EQ(recorder_.seen[4].id, 1);
    // A share of 1.0 is the lower edge, 640 pixels down in the view.
    EXPECT_TRUE(recorder_.seen[4].view.fuzzyEquals(Point(0, 640), 1e-3f));

    input_.cancelAllTouches();
    EXPECT_EQ(input_.getActiveTouchCount(), 0);
    // Five events before, plus a cancel for each of the two fingers still down.
    ASSERT_EQ(recorder_.seen.size(), 7u);
    EXPECT_EQ(recorder_.seen[5].phase, "cancelled");
    EXPECT_EQ(recorder_.seen[6].phase, "cancelled");
}

TEST_F(PlatformInput, APressWithoutReleaseCancelsTheOldGesture) {
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20));
    ASSERT_EQ(recorder_.seen.size(), 3u);
    // The second press first cancels the touch left open and then begins a new one, so a delegate
    // never sees two beginnings in a row and the count stays at one.
    EXPECT_EQ(recorder_.seen[1].phase, "cancelled");
    EXPECT_EQ(recorder_.seen[2].phase, "began");
    EXPECT_EQ(input_.getActiveTouchCount(), 1);
}

TEST_F(PlatformInput, EscapeAndBackAreTheBackKeyMenuAndF1TheMenuKey) {
    EXPECT_TRUE(input_.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_TRUE(input_.handleEvent(key(SDLK_AC_BACK)));
    EXPECT_TRUE(input_.handleEvent(key(SDLK_MENU)));
    EXPECT_TRUE(input_.handleEvent(key(SDLK_F1)));
    EXPECT_FALSE(input_.handleEvent(key(SDLK_ESCAPE, 1)));  // held down: one press
    EXPECT_FALSE(input_.handleEvent(key(SDLK_SPACE)));
    // Four letters from six events: the repeated Escape and the space bar add nothing.
    EXPECT_EQ(keyRecorder_.pressed, "BBMM");
}

}  // namespace
}  // namespace engine
