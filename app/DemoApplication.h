#pragma once

#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/ApplicationDelegate.h"

namespace gravelurk {

// What gravelurk shows until the game's own start-up exists: the 320-point-high design area,
// squares turning, English and Japanese text. A click or touch makes the red square jump
// there; the back key (Escape) quits.
class DemoApplication : public engine::ApplicationDelegate,
                        public engine::TargetedTouchDelegate,
                        public engine::KeypadDelegate {
public:
    DemoApplication(engine::TouchDispatcher& touches, engine::KeypadDispatcher& keys);
    ~DemoApplication() override;
    DemoApplication(const DemoApplication&) = delete;
    DemoApplication& operator=(const DemoApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

private:
    engine::TouchDispatcher& touches_;
    engine::KeypadDispatcher& keys_;
    engine::Node* jumper_ = nullptr;
};

}  // namespace gravelurk
