/*
 * Turns on key events once the layer's own initialisation has succeeded, and fails otherwise.
 */
#include "ui/widget/SHKeyPadScence.h"

SHKeyPadScence* SHKeyPadScence::create() {
    return engine::createAutoreleased<SHKeyPadScence>();
}

bool SHKeyPadScence::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setKeypadEnabled(true);
    return true;
}
