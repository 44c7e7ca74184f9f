#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/core/ActionManager.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/ResolutionPolicy.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

class Renderer;

// Runs the game one frame at a time and keeps the stack of scenes. Scene changes requested
// during a frame take effect at the next frame's switch point, after scheduler and actions have
// run; until then getRunningScene() is the old scene. Main thread only, except
// performInMainThread.
class Director {
public:
    static Director& getInstance();
    // Ends the current director (scenes leave the stage, everything is unscheduled, the pool is
    // drained) and starts a fresh one: each test begins from a clean engine.
    static void resetForTests();

    // --- scenes -----------------------------------------------------------------------------
    // Shows the first scene; ignored (with a logged reason) when a scene is already shown.
    void runWithScene(Scene* scene);
    // Puts the scene above the running one, which is kept without cleanup.
    void pushScene(Scene* scene);
    // Replaces the top of the stack; the old scene is cleaned up.
    void replaceScene(Scene* scene);
    // Goes back to the scene below, cleaning up the top one; popping the last scene ends.
    void popScene();
    // Goes back to the bottom scene, cleaning up every scene above it.
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The scene waiting for the next frame's switch, or null: while it is set, the running
    // scene is on its way out (or, before the first frame, none is running yet).
    Scene* getNextScene() const { return nextScene_.get(); }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    // Whether the scene being left is to be cleaned up: false after a push, true after a
    // replace or pop. Transitions read it when they finish.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- time -------------------------------------------------------------------------------
    // One frame of dt seconds: calls queued by performInMainThread, then unless paused the
    // scheduler and the actions, then the scene switch, drawing through the renderer when one
    // is attached, and the autorelease pool drain.
    void mainLoop(float dt);
    // Freezes scheduler and actions together; frames keep drawing.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The frame length the platform loop aims for, in seconds.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    unsigned getTotalFrames() const { return totalFrames_; }
    // Asks the loop to stop: the next frame takes the scenes off the stage and unschedules
    // everything, and isEnding() stays true.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    // The one thread-safe entry: fn runs on the main thread at the start of the next frame.
    void performInMainThread(std::function<void()> fn);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypadDispatcher_; }

    // --- screen -----------------------------------------------------------------------------
    // Null for headless runs, which draw nothing. Not owned.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // A node drawn over whatever scene runs, in design points (the frame statistics); null
    // removes it. Retained; it never enters the stage, so it runs no actions of its own.
    void setOverlay(Node* overlay) { overlay_ = overlay; }
    Node* getOverlay() const { return overlay_.get(); }
    // Called at the end of every frame with the seconds the frame took, drawing and presenting
    // included, and the step it ran; empty for none.
    void setFrameObserver(std::function<void(double seconds, float step)> observer) {
        frameObserver_ = std::move(observer);
    }
    // The window's drawable size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // The design area the game lays itself out in, and how it is fitted to the window. A scene
    // keeps the area it was made in: while the running scene's area differs from this one, it
    // is shown whole, centred, with bars (ShowAll), unless the scene follows the window.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // How the running scene's area is fitted to the window.
    ResolutionPolicy getResolutionPolicy() const;
    bool hasDesignResolution() const { return designSize_.width > 0.0f; }
    // The running scene's design size (the frame size while none is set), in points.
    Size getWinSize() const;
    // The part of the design area that is on screen, and its lower-left corner.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Where the design area lands in the window, in pixels from the top left.
    const Rect& getViewport() const { return viewport_; }
    // Window pixels (origin top left) to design points (origin lower left), and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& designPoint) const;
    // Frame pixels per design point: how large a point is on screen, along the axis that
    // stretches more. Text drawn at this scale stays sharp however large the window is.
    float getViewScale() const { return scaleX_ > scaleY_ ? scaleX_ : scaleY_; }
    float getContentScaleFactor() const;
    void setContentScaleFactor(float factor);

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setNextScene();
    void drawScene();
    void purge();
    void updateViewport();
    // Shows the running scene in the design area it was made in, or in the window's.
    void fitToRunningScene();
    void runMainThreadCalls();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool ending_ = false;
    bool purged_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned totalFrames_ = 0;

    Renderer* renderer_ = nullptr;
    RefPtr<Node> overlay_;
    std::function<void(double, float)> frameObserver_;
    Color4B clearColor_{0, 0, 0, 255};
    Size frameSize_{480.0f, 320.0f};
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    // The running scene's own design area while it differs from designSize_; empty otherwise.
    Size keptDesign_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewport_{0.0f, 0.0f, 480.0f, 320.0f};

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadCalls_;
    std::vector<std::function<void()>> runningMainThreadCalls_;
};

}  // namespace engine
