#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite: frame i of n shows from i × delay into each loop, and the
// last frame stays at the end unless the animation restores the sprite's original frame. On a
// node that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }
    // Which of frameCount (at least one) frames shows at progress t of an animation played loops
    // times over.
    static std::size_t frameAt(float t, std::size_t frameCount, float loops);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;
    void show(std::size_t index);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    // The animation's shape when the action started: a frame reads only these until the frame
    // to show changes, so a crowd of walkers does not touch every animation every frame.
    std::size_t frameCount_ = 0;
    float loops_ = 1.0f;
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t shown_ = 0;
    bool showing_ = false;
};

}  // namespace engine
