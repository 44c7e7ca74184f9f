#pragma once

#include <string>

#include "engine/core/Sprite.h"

// A zombie's sprite: it knows the zombie's slot in the layer's liveZombies, so that the end of
// an action can find the record of the zombie it ran on.
class ZombieSprite : public engine::Sprite {
public:
    // Autoreleased; null only when the engine cannot set a sprite up.
    static ZombieSprite* spriteWithSpriteFrame(engine::SpriteFrame* frame);
    // A frame the cache does not hold is logged and gives an empty sprite of no size, so a
    // zombie whose sheet is missing still walks and can be hit where it stands.
    static ZombieSprite* spriteWithSpriteFrameName(const std::string& frameName);
    static ZombieSprite* spriteWithFile(const std::string& fileName);

    void SetZombieData(int slot) { slot_ = slot; }
    int GetZombieData() const { return slot_; }

private:
    ZombieSprite() = default;
    static ZombieSprite* autoreleased(ZombieSprite* sprite, bool initialised);

    int slot_ = 0;
};
