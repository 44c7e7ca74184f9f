/*
 * Exercises the shared dialog queue against a running scene: dialogs come up one after another,
 * can be stacked in front, wait while the scene is changing, and make way for the next when they
 * close or leave. Each test takes its dialogs from make(), passes raw pointers to the queue and
 * reads the outcome from the scene tree, the shown and pending counts or the notifications. The
 * queue is one shared object, so the counts hold only if it is empty when a test starts.
 */
#include "ui/dialog/SHDialogQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/ui/TransitionFade.h"
#include "tests/ui/UiFixture.h"

namespace SHUI {
namespace {

class SHDialogQueueTest : public UiTest {
protected:
    static SHDialogQueue* queue() { return SHDialogQueue::shareQueue(); }
    // Shown: the dialog sits on its backdrop in the running scene.
    static bool isShownOn(const SHDialogBase* dialog, const engine::Scene* scene) {
        // The null check has to come first: a dialog that was not shown has neither backdrop nor
        // parent, so comparing the two nulls would succeed and the next call would go through a
        // null pointer.
        return dialog->getColorLayer() && dialog->getParent() == dialog->getColorLayer() &&
               dialog->getColorLayer()->getParent() == scene;
    }
    // Retained by the test so that closed dialogs can still be asked about.
    SHDialogBase* make() {
        dialogs_.emplace_back(SHDialogBase::create());
        return dialogs_.back().get();
    }

    std::vector<engine::RefPtr<SHDialogBase>> dialogs_;
};

TEST_F(SHDialogQueueTest, AddedDialogsAppearOneAfterAnother) {
    engine::Scene* scene = runScene();
    int entered = 0;
    // The lambda refers to a local variable, so this observer must be removed before the test
    // returns.
    engine::NotificationCenter::getInstance().addObserver(this, SHDialogQueue::kEnterNotification,
                                                          [&entered](engine::Ref*) { ++entered; });
    SHDialogBase* first = make();
    SHDialogBase* second = make();
    queue()->addDialog(first);
    queue()->addDialog(second);
    // A null dialog is dropped, which is why the pending count below is 1, for second alone.
    queue()->addDialog(nullptr);

    EXPECT_TRUE(isShownOn(first, scene));
    EXPECT_EQ(first->getColorLayer()->getZOrder(), SHDialogQueue::kDialogZOrder);
    // 102 out of 255 is an opacity of 40 per cent.
    EXPECT_EQ(first->getColorLayer()->getOpacity(), 102);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(queue()->getPendingCount(), 1u);
    EXPECT_EQ(entered, 1);

    // The queue hears of the closing first, so the next dialog is up before the first goes.
    bool firstStillUp = false;
    // The address of the local serves as a key of its own, so this observer can exist beside the
    // one registered under the fixture. Added after first came up, it hears just the entrance of
    // second, which happens inside first->close().
    engine::NotificationCenter::getInstance().addObserver(
        &firstStillUp, SHDialogQueue::kEnterNotification,
        [&](engine::Ref*) { firstStillUp = isShownOn(first, scene) && first->isRunning(); });
    first->close();
    EXPECT_TRUE(firstStillUp);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the first backdrop went with its dialog";
    EXPECT_TRUE(isShownOn(second, scene));
    EXPECT_EQ(queue()->getShownCount(), 1);
    EXPECT_EQ(entered, 2);
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::NotificationCenter::getInstance().removeAllObservers(&firstStillUp);
}

TEST_F(SHDialogQueueTest, ADialogTakenOffWithoutCloseTakesItsBackdropAlong) {
    engine::Scene* scene = runScene();
    SHDialogBase* stacked = make();
    SHDialogBase* removed = make();
    SHDialogBase* waiting = make();
    queue()->addDialog(stacked);
    // Index 0 puts this dialog over the open one at once, so two are shown and the third waits.
    queue()->insertDialog(removed, 0);
    queue()->addDialog(waiting);
    frames(1);
    // Going through a Node pointer shows that the backdrop is cleared away even when the caller
    // does not know it is removing a dialog.
    engine::Node* node = removed;
    node->removeFromParent();
    // The one child left is the backdrop of stacked; waiting stays off the scene because a dialog
    // is still shown.
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "no dimmed layer is left without its dialog";
    EXPECT_TRUE(isShownOn(stacked, scene));
    EXPECT_EQ(queue()->getShownCount(), 1);
    stacked->close();
    EXPECT_TRUE(isShownOn(waiting, scene));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(SHDialogQueueTest, InsertingAtTheFrontStacksOverTheOpenDialog) {
    engine::Scene* scene = runScene();
    SHDialogBase* open = make();
    SHDialogBase* waiting = make();
    SHDialogBase* front = make();
    queue()->addDialog(open);
    queue()->addDialog(waiting);
    queue()->insertDialog(front, 0);

    ASSERT_TRUE(isShownOn(front, scene));
    EXPECT_TRUE(isShownOn(open, scene));
    // Children are sorted before the look at the list, so that its last entry is the one drawn on
    // top.
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren().back(), front->getColorLayer()) << "drawn above";
    EXPECT_EQ(queue()->getShownCount(), 2);

    front->close();
    EXPECT_TRUE(isShownOn(open, scene));
    EXPECT_EQ(waiting->getParent(), nullptr) << "waits until both have closed";
    open->close();
    EXPECT_TRUE(isShownOn(waiting, scene));
}

TEST_F(SHDialogQueueTest, InsertingInsideOrPastTheEndWaits) {
    runScene();
    SHDialogBase* open = make();
    SHDialogBase* b = make();
    SHDialogBase* c = make();
    SHDialogBase* last = make();
    SHDialogBase* middle = make();
    queue()->addDialog(open);
    queue()->addDialog(b);
    queue()->addDialog(c);
    // The list holds b and c, so index 5 lies past the end and the dialog is appended: b, c, last.
    queue()->insertDialog(last, 5);
    // Index 1 counts among the waiting dialogs, not the open one, and gives b, middle, c, last.
    queue()->insertDialog(middle, 1);
    queue()->insertDialog(nullptr, 0);
    EXPECT_EQ(queue()->getShownCount(), 1);
    EXPECT_EQ(queue()->getPendingCount(), 4u);

    std::vector<SHDialogBase*> order;
    SHDialogBase* shown = open;
    // Each close brings up one waiting dialog, and the search finds it by its running state. If
    // none came up, shown would keep its old value and the order would not match.
    for (int i = 0; i < 4; ++i) {
        shown->close();
        for (SHDialogBase* d : {b, c, last, middle}) {
            if (d->isRunning()) {
                shown = d;
            }
        }
        order.push_back(shown);
    }
    EXPECT_EQ(order, (std::vector<SHDialogBase*>{b, middle, c, last}));
}

TEST_F(SHDialogQueueTest, RemovingAndClearingDropOnlyWaitingDialogs) {
    engine::Scene* scene = runScene();
    SHDialogBase* open = make();
    SHDialogBase* dropped = make();
    SHDialogBase* cleared = make();
    queue()->addDialog(open);
    queue()->addDialog(dropped);
    queue()->removeDialog(dropped);
    // The open dialog is no longer waiting, so removing it from the queue leaves it on the scene.
    queue()->removeDialog(open);
    queue()->removeDialog(nullptr);
    EXPECT_TRUE(isShownOn(open, scene));
    queue()->addDialog(cleared);
    queue()->clearQueue();
    // With one dialog removed and the other cleared, closing the open one finds nothing to show
    // next and the count falls to 0.
    open->close();
    EXPECT_EQ(dropped->getParent(), nullptr);
    EXPECT_EQ(cleared->getParent(), nullptr);
    EXPECT_EQ(queue()->getShownCount(), 0);
}

TEST_F(SHDialogQueueTest, ClosingTwiceTellsTheQueueOnce) {
    engine::Scene* scene = runScene();
    int exits = 0;
    engine::NotificationCenter::getInstance().addObserver(this, SHDialogQueue::kExitNotification,
                                                          [&exits](engine::Ref*) { ++exits; });
    SHDialogBase* stacked = make();
    SHDialogBase* front = make();
    queue()->addDialog(stacked);
    queue()->insertDialog(front, 0);
    front->close();
    // The second close must not be counted: two dialogs were shown, and a second decrement would
    // leave 0 although stacked is still up.
    front->close();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(queue()->getShownCount(), 1);
    EXPECT_TRUE(isShownOn(stacked, scene));
    engine::NotificationCenter::getInstance().removeAllObservers(this);

    // Not shown by the queue: close() just takes it off its parent.
    SHDialogBase* loose = make();
    scene->addChild(loose);
    loose->close();
    EXPECT_EQ(loose->getParent(), nullptr);
    // The count still stands for stacked; a dialog the queue did not show must not lower it.
    EXPECT_EQ(queue()->getShownCount(), 1);
}

TEST_F(SHDialogQueueTest, ClosingTwiceFramesLaterTouchesNothingThatIsGone) {
    engine::Scene* scene = runScene();
    SHDialogBase* dialog = make();
    queue()->addDialog(dialog);
    frames(2);  // the backdrop's creation is long over: the scene alone owns it
    dialog->close();
    frames(1);
    // By now the backdrop has gone with the first close while the test still holds the dialog, so
    // close() must not reach for the old backdrop.
    dialog->close();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(queue()->getShownCount(), 0);
}

TEST_F(SHDialogQueueTest, ADialogThatLeavesWithItsSceneLetsTheQueueGoOn) {
    runScene();
    SHDialogBase* open = make();
    SHDialogBase* waiting = make();
    queue()->addDialog(open);
    queue()->addDialog(waiting);
    frames(1);
    engine::Scene* next = engine::Scene::create();
    director().replaceScene(next);
    // The first frame switches scenes and the second is the first one in which the new scene runs,
    // so waiting can come up there.
    frames(2);
    EXPECT_TRUE(isShownOn(waiting, next)) << "the dialog gone with the old scene counts as closed";
    EXPECT_EQ(queue()->getShownCount(), 1);
    open->close();
    EXPECT_EQ(queue()->getShownCount(), 1) << "and closing it afterwards tells the queue nothing";
    EXPECT_TRUE(isShownOn(waiting, next));
}

TEST_F(SHDialogQueueTest, ADialogQueuedDuringAFadeAppearsOnTheNewScene) {
    // Holding a reference keeps the old scene alive past the transition, so that it can still be
    // asked whether it runs.
    const engine::RefPtr<engine::Scene> old(runScene());
    engine::Scene* next = engine::Scene::create();
    director().replaceScene(engine::TransitionFade::create(0.5f, next));
    frames(1);
    ASSERT_TRUE(director().getRunningScene()->isTransition());

    SHDialogBase* dialog = make();
    queue()->addDialog(dialog);
    EXPECT_EQ(dialog->getParent(), nullptr);
    int frame = 0;
    // At 60 frames a second the half-second fade takes about 30 frames; the limit of 120 ends the
    // loop if the new scene does not arrive.
    while (director().getRunningScene() != next && frame < 120) {
        frames(1);
        ++frame;
        EXPECT_EQ(dialog->getParent(), nullptr) << "never on the transition or the old scene";
    }
    ASSERT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    // The switch to the new scene comes after the frame's timers; the next frame is the first
    // in which it runs, and the dialog comes up in it.
    frames(1);
    EXPECT_TRUE(isShownOn(dialog, next));
    EXPECT_EQ(queue()->getShownCount(), 1);
}

TEST_F(SHDialogQueueTest, ADialogWaitsForAPendingSceneChange) {
    runScene();
    engine::Scene* next = engine::Scene::create();
    director().replaceScene(next);
    SHDialogBase* dialog = make();
    queue()->addDialog(dialog);
    // Unlike in the fade, the running scene here is an ordinary one, so the queue has to notice
    // the replacement that is already requested.
    EXPECT_EQ(dialog->getParent(), nullptr) << "the running scene is about to go";
    frames(2);
    EXPECT_TRUE(isShownOn(dialog, next));
}

TEST_F(SHDialogQueueTest, AVisibleDialogBlocksTouchesAndAHiddenOneLetsThemThrough) {
    engine::Scene* scene = runScene();
    TouchProbe* below = TouchProbe::create();
    scene->addChild(below);
    SHDialogBase* dialog = make();
    queue()->addDialog(dialog);
    tap({30.0f, 30.0f});
    tap({240.0f, 160.0f});
    // Neither the tap near the corner nor the one in the middle gets through to the probe under
    // the dialog.
    EXPECT_EQ(below->began, 0);
    dialog->setVisible(false);
    tap({30.0f, 30.0f});
    EXPECT_EQ(below->began, 1);
    dialog->setVisible(true);
    // The dialog itself is visible again, so this covers the case where just its parent is hidden.
    dialog->getColorLayer()->setVisible(false);
    tap({30.0f, 30.0f});
    EXPECT_EQ(below->began, 2) << "a hidden backdrop hides its dialog too";
}

TEST_F(SHDialogQueueTest, DialogsBounceOnTheirFirstEntranceOnly) {
    engine::Scene* scene = runScene();
    SHDialogBase* dialog = make();
    queue()->addDialog(dialog);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
    // An action's first frame starts its clock.
    frames(10);
    EXPECT_NEAR(dialog->getScale(), 1.05f, 1e-4f);
    frames(9);
    EXPECT_NEAR(dialog->getScale(), 1.0f, 1e-4f);

    engine::Node* backdrop = dialog->getColorLayer();
    // The scene may be the sole owner of the backdrop, so an extra reference carries it over from
    // removal to being added again.
    backdrop->retain();
    backdrop->removeFromParentAndCleanup(false);
    scene->addChild(backdrop, SHDialogQueue::kDialogZOrder);
    backdrop->release();
    // Five frames would be partway up a second bounce, so a scale of exactly 1 shows that entering
    // again started none.
    frames(5);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
    EXPECT_EQ(dialog->numberOfRunningActions(), 0u);
}

TEST_F(SHDialogQueueTest, DialogsAreFittedAndCentredOnTheWindow) {
    director().setFrameSize({1024.0f, 768.0f});
    director().setDesignResolutionSize(320.0f * 4.0f / 3.0f, 320.0f,
                                       engine::ResolutionPolicy::NoBorder);
    SHDialogBase* dialog = make();
    // The design window is 426.67 wide, so a layout of 480 is scaled by 426.67 / 480 = 0.889.
    const float fit = (320.0f * 4.0f / 3.0f) / 480.0f;
    EXPECT_NEAR(dialog->getScale(), fit, 1e-5f);
    EXPECT_EQ(dialog->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    // Shown, the middle of its 480 × 320 layout is the middle of the window, and its right
    // edge the window's.
    engine::Scene* scene = runScene();
    queue()->addDialog(dialog);
    // The bounce needs 19 frames; measuring earlier would catch the dialog at a larger scale.
    frames(20);
    ASSERT_TRUE(isShownOn(dialog, scene));
    const engine::Point middle = dialog->convertToWorldSpace({240.0f, 160.0f});
    // The middle is at x = 213.33, and half the layout, 240 × 0.889 = 213.33, reaches from there
    // to the right edge at 426.67.
    EXPECT_TRUE(middle.fuzzyEquals({160.0f * 4.0f / 3.0f, 160.0f}, 1e-2f))
        << middle.x << ", " << middle.y;
    EXPECT_NEAR(dialog->convertToWorldSpace({480.0f, 0.0f}).x, 320.0f * 4.0f / 3.0f, 1e-2f);
}

}  // namespace
}  // namespace SHUI
