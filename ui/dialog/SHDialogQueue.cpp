/*
 * Keeps waiting dialogs in pending_ and the number on screen in shownCount_. showDialog() moves
 * the front one onto the running scene inside a backdrop, or has the scheduler call it again
 * through checkScene() while the scene is unsettled. A closing dialog posts the exit notification,
 * which lowers the count and shows the next one at zero.
 */
#include "ui/dialog/SHDialogQueue.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "ui/dialog/SHDialogBackdrop.h"

namespace SHUI {
namespace {

// Returned by reference, so that shareQueue() can fill the pointer and purgeSharedQueue() can
// reset it.
SHDialogQueue*& instance() {
    static SHDialogQueue* queue = nullptr;
    return queue;
}

constexpr const char* kCheckSceneKey = "SHDialogQueue::checkScene";

}  // namespace

SHDialogQueue* SHDialogQueue::shareQueue() {
    if (!instance()) {
        instance() = new SHDialogQueue();
    }
    return instance();
}

void SHDialogQueue::purgeSharedQueue() {
    if (instance()) {
        instance()->release();
        instance() = nullptr;
    }
}

SHDialogQueue::SHDialogQueue() {
    engine::NotificationCenter::getInstance().addObserver(
        this, kExitNotification, [this](engine::Ref* object) { exitNotification(object); });
}

// The observer and the scheduled retry both capture a bare this, so they must be gone before the
// queue is.
SHDialogQueue::~SHDialogQueue() {
    engine::NotificationCenter::getInstance().removeObserver(this, kExitNotification);
    engine::Director::getInstance().getScheduler().unschedule(this, kCheckSceneKey);
}

void SHDialogQueue::addDialog(SHDialogBase* dialog) {
    if (!dialog) {
        return;
    }
    // The RefPtr keeps the dialog alive while it waits, even if the caller holds no reference.
    pending_.emplace_back(dialog);
    if (shownCount_ == 0) {
        showDialog();
    }
}

void SHDialogQueue::insertDialog(SHDialogBase* dialog, std::size_t index) {
    // With two dialogs waiting, index 2 is still a valid insertion at the end; 3 and above go
    // through addDialog().
    if (index > pending_.size()) {
        addDialog(dialog);
        return;
    }
    if (!dialog) {
        return;
    }
    pending_.emplace(pending_.begin() + static_cast<std::ptrdiff_t>(index), dialog);
    if (index == 0 || shownCount_ == 0) {
        showDialog();
    }
}

void SHDialogQueue::removeDialog(SHDialogBase* dialog) {
    if (!dialog) {
        return;
    }
    std::erase_if(pending_, [dialog](const auto& waiting) { return waiting.get() == dialog; });
}

void SHDialogQueue::clearQueue() {
    pending_.clear();
}

// A scene that is still entering, a transition, or a scene about to be replaced by the pending
// change would lose the dialog without its close(), and the queue would wait for it forever.
bool SHDialogQueue::isSceneSettled() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Scene* scene = director.getRunningScene();
    return scene && scene->isRunning() && !scene->isTransition() && !director.getNextScene();
}

void SHDialogQueue::showDialog() {
    if (pending_.empty()) {
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    if (!isSceneSettled()) {
        director.getScheduler().scheduleOnce([this](float dt) { checkScene(dt); }, this,
                                             kCheckSceneKey, 0.0f);
        return;
    }
    // Counted before the dialog enters the scene, so that an observer or onEnter() which adds
    // another dialog finds this one shown and the new one waits.
    ++shownCount_;
    // A reference of its own: the dialog stays alive here even if an observer clears pending_.
    const engine::RefPtr<SHDialogBase> dialog = pending_.front();
    engine::LayerColor* backdrop = SHDialogBackdrop::create(dialog->getPopColor());
    // Both are set before the dialog reaches the scene, since close() needs them: the backdrop to
    // remove, and the name that tells this queue.
    dialog->setColorLayer(backdrop);
    dialog->setExitNotification(kExitNotification);
    backdrop->addChild(dialog.get());
    director.getRunningScene()->addChild(backdrop, kDialogZOrder);
    engine::NotificationCenter::getInstance().postNotification(kEnterNotification);
    // An observer of the enter notification may have changed the queue.
    const auto shown =
        std::find_if(pending_.begin(), pending_.end(),
                     [&dialog](const auto& waiting) { return waiting.get() == dialog.get(); });
    if (shown != pending_.end()) {
        pending_.erase(shown);
    }
}

void SHDialogQueue::checkScene(float /*dt*/) {
    showDialog();
}

void SHDialogQueue::exitNotification(engine::Ref* /*object*/) {
    // With two dialogs stacked, the first to close brings the count to 1 and nothing happens; the
    // second brings it to 0 and shows the next. The test for above zero keeps a stray notification
    // from making the count negative.
    if (shownCount_ > 0 && --shownCount_ == 0) {
        showDialog();
    }
}

}  // namespace SHUI
