#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/core/LayerColor.h"
#include "engine/core/TransitionScene.h"

namespace engine {

// Goes from the running scene to a new one through a colour: the screen fades to the colour
// over the first half of the duration, the new scene takes the old one's place behind it, and
// the colour fades away over the second half.
class TransitionFade : public TransitionScene {
public:
    // Null when there is no scene to go to, or it is the running scene.
    static TransitionFade* create(float duration, Scene* inScene,
                                  const Color3B& color = Color3B::black());
    bool initWithDuration(float duration, Scene* inScene, const Color3B& color);

    // The old scene, the new one, then the colour over both.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    void startTransition() override;

private:
    void hideOutShowIn();

    Color3B color_;
    RefPtr<LayerColor> curtain_;
};

}  // namespace engine
