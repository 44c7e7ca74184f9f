#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target, steps it
// once a frame and drops it once it is done. An action runs on one target at a time.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to the node and records the values it animates from; overrides call
    // the base, which also makes the action not done.
    virtual void startWithTarget(Node* target);
    // Unbinds the action; the manager calls it when the action ends or is removed.
    virtual void stop();
    // Set by step() once the last state has been shown. A plain flag rather than a question
    // asked anew: the manager reads it for every running action every frame.
    bool isDone() const { return done_; }
    // Advances by dt seconds of the target's time.
    virtual void step(float dt) = 0;
    // Shows the state at progress t, 0 at the start and exactly the end state at 1.
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    void setDone() { done_ = true; }
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
    bool done_ = false;
};

// An action with a known length in seconds (0 for instant ones): what sequences, spawns and
// repeats are made of.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    // The length as the caller meant it (0.1f counts as 0.1), what composites add up.
    double getDurationSeconds() const { return duration_; }

protected:
    FiniteTimeAction() = default;
    double duration_ = 0.0;
};

}  // namespace engine
