#pragma once

#include "engine/core/Layer.h"

// The base of every screen that answers the back and menu keys; both do nothing until a
// subclass says otherwise.
class SHKeyPadScence : public engine::Layer {
public:
    static SHKeyPadScence* create();
    // The layer's initialisation with the keys enabled.
    bool init() override;

    void keyBackClicked() override {}
    void keyMenuClicked() override {}
};
