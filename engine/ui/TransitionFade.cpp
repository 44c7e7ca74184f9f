/*
 * Fades between scenes with one coloured layer whose actions drive the whole change.
 * startTransition hides the new scene and runs a sequence on the curtain: fade in, swap the
 * scenes, fade out, finish. visit draws both scenes beneath the transition's own children, the
 * curtain among them.
 */
#include "engine/ui/TransitionFade.h"

#include "engine/core/CallFunc.h"
#include "engine/core/FadeActions.h"
#include "engine/core/Sequence.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, inScene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* inScene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, inScene)) {
        return false;
    }
    color_ = color;
    return true;
}

void TransitionFade::startTransition() {
    getInScene()->setVisible(false);
    // Starts fully transparent, so the old scene still shows in full when the fade begins.
    curtain_ = LayerColor::create(Color4B(color_, 0));
    addChild(curtain_.get());
    // A duration of 1 second swaps the scenes at 0.5, when the curtain is opaque.
    const float half = getDuration() / 2.0f;
    curtain_->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([this] { hideOutShowIn(); }),
        FadeOut::create(half),
        CallFunc::create([this] { finish(); }),
    }));
}

void TransitionFade::hideOutShowIn() {
    getInScene()->setVisible(true);
    getOutScene()->setVisible(false);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    getOutScene()->visit(renderer, parentTransform);
    getInScene()->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

}  // namespace engine
