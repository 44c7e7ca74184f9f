#pragma once

#include "engine/platform/ApplicationDelegate.h"

namespace gravelurk {

// Lays out the 320-point-high design area in the window's shape and shows the demo scene
// (DemoLayer); pauses the director and the music while in the background.
class DemoApplication : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace gravelurk
