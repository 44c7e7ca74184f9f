#pragma once

#include "engine/base/Color.h"
#include "engine/core/LayerColor.h"

namespace SHUI {

// The dimmed full-screen layer the dialog queue puts behind each dialog it shows. It exists for
// its dialog alone: when the dialog is taken off it by any other way than close(), the backdrop
// leaves the scene too instead of dimming it for good.
class SHDialogBackdrop : public engine::LayerColor {
public:
    static SHDialogBackdrop* create(const engine::Color4B& color);

    void removeChild(engine::Node* child, bool cleanup = true) override;
};

}  // namespace SHUI
