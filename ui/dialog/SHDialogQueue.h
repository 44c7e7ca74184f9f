#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "ui/dialog/SHDialogBase.h"

namespace SHUI {

// Shows the game's dialogs on the running scene one after another: a dialog added while another
// is up waits until every shown dialog has closed, while one inserted at the front comes up at
// once, stacked over whatever is open. Dialogs go only onto a settled scene: while a transition
// runs or a scene change is pending, showing waits for the next frame. Main thread only.
class SHDialogQueue : public engine::Ref {
public:
    static constexpr const char* kEnterNotification = "NOTIFICATION_SHDIALOGQUEUE_ENTER";
    static constexpr const char* kExitNotification = "NOTIFICATION_SHDIALOGQUEUE_EXIT";
    // Each dialog's backdrop sits at this depth in the scene.
    static constexpr int kDialogZOrder = 1000;

    // Created on first use; the game never destroys it.
    static SHDialogQueue* shareQueue();
    // Drops the queue with everything waiting in it, for a fresh start in tests.
    static void purgeSharedQueue();

    ~SHDialogQueue() override;

    // Appends; shows it at once when no dialog is up. Null is ignored.
    void addDialog(SHDialogBase* dialog);
    // Index 0 shows the dialog now over whatever is open; another index lets it wait there
    // (past the end: appended).
    void insertDialog(SHDialogBase* dialog, std::size_t index);
    // Drop waiting dialogs; shown ones are not touched.
    void removeDialog(SHDialogBase* dialog);
    void clearQueue();

    // Puts the first waiting dialog on the running scene, or retries next frame.
    void showDialog();
    void checkScene(float dt);
    // A shown dialog closed.
    void exitNotification(engine::Ref* object);

    int getShownCount() const { return shownCount_; }
    std::size_t getPendingCount() const { return pending_.size(); }

private:
    SHDialogQueue();
    static bool isSceneSettled();

    int shownCount_ = 0;
    std::vector<engine::RefPtr<SHDialogBase>> pending_;
};

}  // namespace SHUI
