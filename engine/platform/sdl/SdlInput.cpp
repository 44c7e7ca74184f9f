/*
 * Translates SDL mouse, finger and key events into calls on the touch and keypad dispatchers.
 * Positions are first converted to view pixels and then, through the supplied function, to design
 * points; each touch is given both. A gesture lives in a slot, one for the mouse and one per SDL
 * finger, from its press until its release or cancellation. Slots are emptied before the ending is
 * dispatched, so handlers already see the gesture gone. setViewSize has to follow the window,
 * since both conversions to pixels depend on it.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <set>
#include <vector>

namespace engine {

SdlInput::SdlInput(TouchDispatcher& touches, KeypadDispatcher& keys, ViewToDesign viewToDesign)
    : touches_(touches), keys_(keys), viewToDesign_(std::move(viewToDesign)) {}

void SdlInput::setViewSize(const Size& windowSize, const Size& framePixels) {
    windowSize_ = windowSize;
    framePixels_ = framePixels;
}

// Scales window coordinates to pixels: in a window 800 wide with 1600 pixels, x 100 becomes 200. A
// window size of zero falls back to a ratio of 1.
Point SdlInput::mouseToView(int x, int y) const {
    const float ratioX = windowSize_.width > 0.0f ? framePixels_.width / windowSize_.width : 1.0f;
    const float ratioY =
        windowSize_.height > 0.0f ? framePixels_.height / windowSize_.height : 1.0f;
    return Point(static_cast<float>(x) * ratioX, static_cast<float>(y) * ratioY);
}

Point SdlInput::fingerToView(float x, float y) const {
    return Point(x * framePixels_.width, y * framePixels_.height);
}

// With ids 1 and 3 held the result is 2. Counting starts at 1 because 0 belongs to the mouse.
// Every slot in the map must hold a touch here, as each one is dereferenced.
int SdlInput::lowestFreeFingerId() const {
    std::set<int> taken;
    for (const auto& [finger, touch] : fingers_) {
        taken.insert(touch->getId());
    }
    int id = 1;
    while (taken.count(id)) {
        ++id;
    }
    return id;
}

void SdlInput::begin(RefPtr<Touch>& slot, int id, const Point& viewPixels) {
    if (slot) {
        // A press with no release in between (focus games of the window manager): the old
        // gesture is over.
        touches_.touchesCancelled({slot.get()});
    }
    // The old touch stays in the slot until its cancellation has been dispatched, and the new one
    // is stored before its own dispatch, so that the active count includes it.
    slot = Touch::create(id);
    slot->setTouchInfo(viewPixels, viewToDesign_(viewPixels));
    touches_.touchesBegan({slot.get()});
}

void SdlInput::move(Touch* touch, const Point& viewPixels) {
    touch->setTouchInfo(viewPixels, viewToDesign_(viewPixels));
    touches_.touchesMoved({touch});
}

void SdlInput::end(RefPtr<Touch>& slot, const Point& viewPixels) {
    // The dispatcher's handlers may outlive the call with the touch, so it stays retained until
    // the dispatch returns.
    RefPtr<Touch> touch = std::move(slot);
    slot = nullptr;
    touch->setTouchInfo(viewPixels, viewToDesign_(viewPixels));
    touches_.touchesEnded({touch.get()});
}

bool SdlInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Fingers also arrive as synthesised mouse events; they are handled as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            begin(mouseTouch_, 0, mouseToView(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Motion without a held button is mere hovering and produces no touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseTouch_) {
                return false;
            }
            move(mouseTouch_.get(), mouseToView(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseTouch_) {
                return false;
            }
            end(mouseTouch_, mouseToView(event.button.x, event.button.y));
            return true;
        case SDL_FINGERDOWN: {
            // The reverse case of the mouse check: these are fingers synthesised from the mouse,
            // which the mouse cases already handle.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return false;
            }
            // The id must be worked out before fingers_ is indexed below, since indexing inserts
            // an empty slot that the id search would dereference. A finger pressed again without a
            // release gets a new id, because its old touch still counts as taken.
            const int id = lowestFreeFingerId();
            begin(fingers_[event.tfinger.fingerId], id,
                  fingerToView(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            auto found = fingers_.find(event.tfinger.fingerId);
            // A finger that is not in the map has no gesture, for example after cancelAllTouches;
            // its remaining motions and its release are ignored.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || found == fingers_.end()) {
                return false;
            }
            move(found->second.get(), fingerToView(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            auto found = fingers_.find(event.tfinger.fingerId);
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || found == fingers_.end()) {
                return false;
            }
            // The touch is moved out and its entry erased before the dispatch, so a handler that
            // changes fingers_, say through cancelAllTouches, cannot invalidate anything still in
            // use here.
            RefPtr<Touch> touch = std::move(found->second);
            fingers_.erase(found);
            end(touch, fingerToView(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
            return handleKey(event.key);
        default:
            return false;
    }
}

bool SdlInput::handleKey(const SDL_KeyboardEvent& key) {
    // Auto-repeat from a held key is ignored, so one press dispatches one key.
    if (key.repeat) {
        return false;
    }
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            keys_.dispatchKey(KeypadKey::Back);
            return true;
        case SDLK_MENU:
        case SDLK_F1:
            keys_.dispatchKey(KeypadKey::Menu);
            return true;
        default:
            return false;
    }
}

void SdlInput::cancelAllTouches() {
    // These references keep the touches alive through the dispatch, after the slots have been
    // emptied. All of them are cancelled in one call, and with no touch held nothing is
    // dispatched.
    std::vector<RefPtr<Touch>> held;
    if (mouseTouch_) {
        held.push_back(std::move(mouseTouch_));
        mouseTouch_ = nullptr;
    }
    for (auto& [finger, touch] : fingers_) {
        held.push_back(std::move(touch));
    }
    fingers_.clear();
    if (held.empty()) {
        return;
    }
    std::vector<Touch*> touches;
    for (const auto& touch : held) {
        touches.push_back(touch.get());
    }
    touches_.touchesCancelled(touches);
}

int SdlInput::getActiveTouchCount() const {
    return static_cast<int>(fingers_.size()) + (mouseTouch_ ? 1 : 0);
}

}  // namespace engine
