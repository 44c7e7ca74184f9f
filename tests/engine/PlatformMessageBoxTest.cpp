#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlMessageBoxBackend.h"

namespace engine {
namespace {

TEST(PlatformMessageBox, WithNoDisplayTheBoxIsLoggedAndStillJournaled) {
    // A reachable display would open a real dialog and wait for a click.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    MessageBox::clearJournal();
    MessageBox::setBackend(std::make_unique<SdlMessageBoxBackend>());
    LogCapture log;
    showMessageBox("Zombies is coming, let's fire!", "Notification");
    MessageBox::setBackend(nullptr);

    EXPECT_TRUE(log.contains("Notification"));
    EXPECT_TRUE(log.contains("Zombies is coming, let's fire!"));
    EXPECT_EQ(MessageBox::journal(),
              (std::vector<MessageBoxEntry>{{"Zombies is coming, let's fire!", "Notification"}}));
}

}  // namespace
}  // namespace engine
