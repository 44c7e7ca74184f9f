#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene shown while the director changes from the running scene to a new one. Subclasses
// (the fade) animate in startTransition() and call finish() when done; this base simply shows
// the old scene for the duration and then cuts. While it runs, getRunningScene() is the
// transition (isTransition() is true), the new scene is on the stage but has not had
// onEnterTransitionDidFinish, and touches are not dispatched.
class TransitionScene : public Scene {
public:
    // Null when there is no scene to go to, or it is the running scene.
    static TransitionScene* create(float duration, Scene* inScene);
    bool initWithDuration(float duration, Scene* inScene);
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the outgoing scene, then the incoming one; subclasses choose order and look.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // Ends the transition: in the next frame the director replaces it by the new scene, and
    // the old one leaves the stage (and is cleaned up unless it was pushed over).
    void finish();

protected:
    // Starts the animation; the default waits for the duration and finishes.
    virtual void startTransition();

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    bool sendCleanupToOutScene_ = false;
    bool finishing_ = false;
};

}  // namespace engine
