/*
 * Runs the frames and owns what they work on: the scene stack, scheduler, action manager and the
 * fit of the design area to the window. Scene changes edit the stack and leave their target in
 * nextScene_; mainLoop later has setNextScene send the exit and enter callbacks. Ending is
 * deferred too: a flag is set, and the next frame purges. Changes of frame size, design size or
 * running scene end in updateViewport, whose scales and viewport the coordinate conversions read.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/ContentScale.h"
#include "engine/core/Renderer.h"
#include "engine/core/TreeWalk.h"

namespace engine {
namespace {

// Returns the pointer itself by reference, so that resetForTests can swap the director behind
// getInstance.
Director*& instanceSlot() {
    // Never destroyed: nodes released while static destructors run still reach a scheduler.
    static Director* instance = nullptr;
    return instance;
}

}  // namespace

Director& Director::getInstance() {
    Director*& slot = instanceSlot();
    if (!slot) {
        slot = new Director();
    }
    return *slot;
}

void Director::resetForTests() {
    Director*& slot = instanceSlot();
    if (slot) {
        // Purged while still installed, so scene callbacks that ask for the director reach the one
        // being ended.
        slot->purge();
    }
    Director* old = slot;
    // Installed before the old one is deleted, so getInstance finds a live object during the
    // destruction.
    slot = new Director();
    delete old;
    // The scale is kept outside the director, so a new director does not reset it.
    engine::setContentScaleFactor(1.0f);
}

Director::Director() = default;

Director::~Director() = default;

// --- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: no scene given");
        return;
    }
    // Tests the stack, not runningScene_, so a second call before the first switch is refused too.
    if (!sceneStack_.empty()) {
        logError("Director::runWithScene: a scene is already shown; use replaceScene");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logError("Director::pushScene: no scene given");
        return;
    }
    sendCleanupToScene_ = false;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: no scene given");
        return;
    }
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    // Drops the stack's reference to the old scene; if it is running, runningScene_ keeps it alive
    // until the switch.
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) {
        return;
    }
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = sceneStack_.back();
}

// From root, A, B, C this cleans up B, then A, and leaves popScene to take C off and queue the
// root.
void Director::popToRootScene() {
    if (sceneStack_.size() <= 1) {
        return;
    }
    // The scenes between the root and the top are off the stage already: clean them up here;
    // the top one is cleaned up at the switch.
    while (sceneStack_.size() > 2) {
        // Holds the scene past the erase, which may drop the last other reference.
        RefPtr<Scene> scene = sceneStack_[sceneStack_.size() - 2];
        sceneStack_.erase(sceneStack_.end() - 2);
        scene->cleanup();
    }
    popScene();
}

void Director::setNextScene() {
    TreeWalk walk;
    const bool leavingTransition = runningScene_ && runningScene_->isTransition();
    const bool enteringTransition = nextScene_->isTransition();
    // A transition takes the old scene off the stage itself when it ends.
    if (runningScene_ && !enteringTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) {
            runningScene_->cleanup();
        }
    }
    // The old scene lives until the new one is on the stage: it may own what the new one uses.
    const RefPtr<Scene> leaving = std::exchange(runningScene_, std::move(nextScene_));
    // Cleared before the enter callbacks, so a scene change they request survives to the next
    // frame.
    nextScene_ = nullptr;
    // Before the scene enters, so that what it lays out on entering sees its own area.
    fitToRunningScene();
    // A finished transition has already brought the new scene onto the stage.
    if (!leavingTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// --- time -----------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    const auto start = std::chrono::steady_clock::now();
    // Comes before the ending check, so a queued call to end() takes effect in this same frame.
    runMainThreadCalls();
    if (ending_) {
        purge();
        return;
    }
    if (!paused_) {
        scheduler_.update(dt);
        // The time scale is read after the scheduler has run, so a callback that changes it
        // affects this frame's actions: dt 0.02 at scale 0.5 moves them by 0.01.
        actionManager_.update(dt * scheduler_.getTimeScale());
    }
    if (nextScene_) {
        setNextScene();
    }
    drawScene();
    // Drained after drawing, so objects autoreleased during the frame last until it has been
    // drawn.
    AutoreleasePool::current().drain();
    ++totalFrames_;
    if (frameObserver_) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        frameObserver_(took.count(), dt);
    }
}

void Director::drawScene() {
    if (!renderer_) {
        return;
    }
    renderer_->beginFrame(clearColor_);
    if (runningScene_) {
        TreeWalk walk;
        runningScene_->visit(*renderer_, AffineTransform::identity());
    }
    if (overlay_) {
        TreeWalk walk;
        overlay_->visit(*renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

void Director::purge() {
    if (purged_) {
        return;
    }
    // Set first, so a callback that leads back here during the teardown returns at once.
    purged_ = true;
    overlay_ = nullptr;
    frameObserver_ = nullptr;
    {
        TreeWalk walk;
        if (runningScene_) {
            if (runningScene_->isRunning()) {
                runningScene_->onExitTransitionDidStart();
                runningScene_->onExit();
            }
            runningScene_->cleanup();
        }
        // The running scene can still be in the stack, so its cleanup must tolerate a second call.
        for (auto& scene : sceneStack_) {
            scene->cleanup();
        }
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    sceneStack_.clear();
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    AutoreleasePool::current().drain();
}

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN values leave the interval unchanged.
    if (seconds > 0.0) {
        animationInterval_ = seconds;
    }
}

void Director::performInMainThread(std::function<void()> fn) {
    std::lock_guard lock(mainThreadMutex_);
    mainThreadCalls_.push_back(std::move(fn));
}

// Swaps the queue out under the lock and runs it unlocked: a call may itself use
// performInMainThread without deadlocking, and what it queues waits for the next frame.
void Director::runMainThreadCalls() {
    {
        std::lock_guard lock(mainThreadMutex_);
        runningMainThreadCalls_.swap(mainThreadCalls_);
    }
    for (auto& fn : runningMainThreadCalls_) {
        fn();
    }
    runningMainThreadCalls_.clear();
}

// --- screen ---------------------------------------------------------------------------------

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    updateViewport();
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        logError("Director::setFrameSize: the size must be positive");
        return;
    }
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        logError("Director::setDesignResolutionSize: the size must be positive");
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    fitToRunningScene();
}

void Director::fitToRunningScene() {
    keptDesign_ = Size();
    if (runningScene_ && !runningScene_->followsWindow() && designSize_.width > 0.0f) {
        const Size& made = runningScene_->getDesignArea();
        if (made.width > 0.0f && made.height > 0.0f &&
            (made.width != designSize_.width || made.height != designSize_.height)) {
            keptDesign_ = made;
        }
    }
    updateViewport();
}

ResolutionPolicy Director::getResolutionPolicy() const {
    return keptDesign_.width > 0.0f ? ResolutionPolicy::ShowAll : policy_;
}

// The design sides are positive here, since the setters and fitToRunningScene turn others away, so
// the divisions are defined. A 480x320 design in a 1920x1080 frame gives scales 4 and 3.375:
// ShowAll takes 3.375, for a 1620x1080 viewport at (150, 0); NoBorder takes 4, for 1920x1280 at
// (0, -100). Any other policy keeps both scales and fills the frame.
void Director::updateViewport() {
    const Size design = getWinSize();
    scaleX_ = frameSize_.width / design.width;
    scaleY_ = frameSize_.height / design.height;
    const ResolutionPolicy policy = getResolutionPolicy();
    if (policy == ResolutionPolicy::NoBorder) {
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    } else if (policy == ResolutionPolicy::ShowAll) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    const float width = design.width * scaleX_;
    const float height = design.height * scaleY_;
    viewport_ = {(frameSize_.width - width) / 2.0f, (frameSize_.height - height) / 2.0f, width,
                 height};
    if (renderer_) {
        renderer_->setViewport(design, viewport_);
    }
}

Size Director::getWinSize() const {
    if (keptDesign_.width > 0.0f) {
        return keptDesign_;
    }
    return designSize_.width > 0.0f ? designSize_ : frameSize_;
}

Size Director::getVisibleSize() const {
    if (getResolutionPolicy() != ResolutionPolicy::NoBorder) {
        return getWinSize();
    }
    // For a 480x320 design in a 1920x1080 frame the scale is 4, so 480x270 is visible and
    // getVisibleOrigin gives (0, 25).
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Point Director::getVisibleOrigin() const {
    const Size design = getWinSize();
    const Size visible = getVisibleSize();
    return {(design.width - visible.width) / 2.0f, (design.height - visible.height) / 2.0f};
}

// Removes the viewport offset, scales down and flips y: with a viewport at (150, 0), that window
// pixel becomes the design's top left corner. Pixels in the bars give points outside the design
// area.
Point Director::convertToGL(const Point& viewPoint) const {
    const Size design = getWinSize();
    return {(viewPoint.x - viewport_.origin.x) / scaleX_,
            design.height - (viewPoint.y - viewport_.origin.y) / scaleY_};
}

Point Director::convertToUI(const Point& designPoint) const {
    const Size design = getWinSize();
    return {designPoint.x * scaleX_ + viewport_.origin.x,
            (design.height - designPoint.y) * scaleY_ + viewport_.origin.y};
}

float Director::getContentScaleFactor() const {
    return engine::getContentScaleFactor();
}

void Director::setContentScaleFactor(float factor) {
    engine::setContentScaleFactor(factor);
}

}  // namespace engine
