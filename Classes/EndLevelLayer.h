#pragma once

#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class Scene;
}

// The closing scene after the last level of the game: a picture and its music, until a tap
// goes back to the menu below.
class EndLevelLayer : public SHKeyPadScence {
public:
    // The background picture with the layer over it.
    static engine::Scene* scene();
    static EndLevelLayer* create();
    ~EndLevelLayer() override;

    bool init() override;
    // Claims every touch so that its end is heard; only the end acts.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void fitToWindow();
};
