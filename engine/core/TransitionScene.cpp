/*
 * Holds the outgoing and the incoming scene while the transition itself is the running scene.
 * onEnter() blocks touches, enters the incoming scene and starts the animation; finish() then
 * schedules the replacement by the director. onExit() restores touches, takes the outgoing scene
 * off the stage and completes the incoming scene's entry.
 */
#include "engine/core/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, inScene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        logError("TransitionScene: no scene to go to");
        return false;
    }
    Director& director = Director::getInstance();
    // Otherwise inScene_ and outScene_ would be one scene, entered a second time by onEnter() and
    // then exited by onExit().
    if (inScene == director.getRunningScene()) {
        logError("TransitionScene: the scene to go to is already running");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    // A negative or NaN duration fails the comparison and becomes 0.
    duration_ = duration > 0.0f ? duration : 0.0f;
    inScene_ = inScene;
    outScene_ = director.getRunningScene();
    if (!outScene_) {
        // The first scene of the run fades in from nothing.
        outScene_ = Scene::create();
        // Entered by hand, so that the exit calls made later reach a scene that has been entered.
        outScene_->onEnter();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Nobody touches either scene while they move.
    Director::getInstance().getTouchDispatcher().setDispatchEvents(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    startTransition();
}

void TransitionScene::startTransition() {
    scheduleOnce([this](float) { finish(); }, "TransitionScene::finish", duration_);
}

void TransitionScene::finish() {
    // An animation and a timer may both report the end; a second call must not schedule a second
    // replacement.
    if (finishing_) {
        return;
    }
    finishing_ = true;
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    // Swapping scenes from inside the action or timer that called us would pull the stage out
    // from under it; the next frame is safe.
    scheduleOnce(
        [this](float) {
            Director& director = Director::getInstance();
            // Read before replaceScene(), so that the flag is set by the time cleanup() consults
            // it.
            sendCleanupToOutScene_ = director.isSendCleanupToScene();
            director.replaceScene(inScene_.get());
            // Undoes the hiding in finish(), since a scene that was pushed over can be shown
            // again.
            outScene_->setVisible(true);
        },
        "TransitionScene::setNewScene", 0.0f);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher().setDispatchEvents(true);
    // The incoming scene gets no onExit() here, because it stays on stage.
    if (outScene_->isRunning()) {
        outScene_->onExit();
    }
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToOutScene_) {
        outScene_->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    Scene::visit(renderer, parentTransform);
    outScene_->visit(renderer, parentTransform);
    inScene_->visit(renderer, parentTransform);
}

}  // namespace engine
