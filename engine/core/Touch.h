#pragma once

#include <vector>

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen. View points are the window's (pixels, origin top left); locations
// are in design points (origin lower left), converted by whoever feeds the dispatcher.
class Touch : public Ref {
public:
    static Touch* create(int id);

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previousLocation_; }
    Point getLocationInView() const { return viewLocation_; }
    Point getPreviousLocationInView() const { return previousViewLocation_; }
    // The start location of this finger's gesture, for swipe thresholds.
    Point getStartLocation() const { return startLocation_; }

    // Moves the finger: the current location becomes the previous one. The first call also sets
    // the start and previous locations.
    void setTouchInfo(const Point& viewLocation, const Point& location);

private:
    explicit Touch(int id) : id_(id) {}
    int id_;
    bool placed_ = false;
    Point location_, previousLocation_, viewLocation_, previousViewLocation_, startLocation_;
};

// Receives one touch at a time from the dispatcher, ordered by priority. Returning true from
// onTouchBegan claims the touch: its moves and end then come here.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
};

// Receives every touch of a phase that no swallowing targeted handler took, as one set.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}
};

}  // namespace engine
