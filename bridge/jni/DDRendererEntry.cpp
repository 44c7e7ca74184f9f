/*
 * Routes each surface creation, through one process-wide record, to either the one-time launch or
 * the restore sequence. The launch callback must be set before the first surface arrives, while
 * the two restore callbacks may be left empty and are then skipped.
 */
#include "bridge/jni/DDRendererEntry.h"

#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/PlatformNotifications.h"

namespace {

struct EntryState {
    DDRendererEntry::Host host;
    bool launched = false;
};

EntryState& state() {
    static EntryState entry;
    return entry;
}

}  // namespace

void DDRendererEntry::setHost(Host host) {
    state().host = std::move(host);
}

bool DDRendererEntry::hasLaunched() {
    return state().launched;
}

bool DDRendererEntry::surfaceCreated(int width, int height) {
    EntryState& entry = state();
    if (!entry.launched) {
        if (!entry.host.launch) {
            engine::logError("a drawing surface arrived before the program set up its host");
            return false;
        }
        // Set before the callback runs, so hasLaunched() is already true inside launch and a
        // surface created during it would take the restore path.
        entry.launched = true;
        entry.host.launch(width, height);
        return true;
    }
    if (entry.host.restoreDrawing) {
        entry.host.restoreDrawing();
    }
    engine::NotificationCenter::getInstance().postNotification(engine::kEventComeToForeground);
    if (entry.host.resetDefaultState) {
        entry.host.resetDefaultState();
    }
    return true;
}
