#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/core/Action.h"
#include "engine/core/LayerColor.h"
#include "ui/dialog/SHPopLayerBase.h"

namespace SHUI {

// A dialog: a modal layer laid out for the 480 × 320 design area and centred on the window,
// which appears with a small scale bounce and leaves through close(). The dialog queue puts it
// on a backdrop of its popColor and learns of its closing through its exit notification.
class SHDialogBase : public SHPopLayerBase {
public:
    static SHDialogBase* create();
    // initWithColor(getPopColor()).
    bool init() override;
    virtual bool initWithColor(const engine::Color4B& color);
    // Posts the exit notification once, then takes the dialog off the screen together with the
    // backdrop the queue gave it.
    virtual void close();

    virtual engine::Color4B getPopColor() const { return popColor_; }
    virtual void setPopColor(const engine::Color4B& color) { popColor_ = color; }
    // The backdrop that holds the dialog while the queue shows it; not retained (it owns the
    // dialog).
    virtual engine::LayerColor* getColorLayer() const { return colorLayer_; }
    virtual void setColorLayer(engine::LayerColor* colorLayer) { colorLayer_ = colorLayer; }
    virtual const std::string& getExitNotification() const { return exitNotification_; }
    virtual void setExitNotification(const std::string& name) { exitNotification_ = name; }

    // The dialog's main picture, set by subclasses.
    engine::Node* getPanel() const { return panel_; }

    // The bounce runs the first time the dialog enters the stage only.
    void onEnter() override;
    void cleanup() override;

    // How far the bounce overshoots the dialog's scale, and each half's length.
    static constexpr float kBounceOvershoot = 0.05f;
    static constexpr float kBounceHalfSeconds = 0.15f;

protected:
    void setPanel(engine::Node* panel) { panel_ = panel; }

private:
    // Once: a second close() or the clean-up after it tells the queue nothing.
    void postExitNotification();

    engine::Node* panel_ = nullptr;
    engine::Action* appearAction_ = nullptr;
    engine::Color4B popColor_{0, 0, 0, 102};
    engine::LayerColor* colorLayer_ = nullptr;
    std::string exitNotification_;
};

}  // namespace SHUI
