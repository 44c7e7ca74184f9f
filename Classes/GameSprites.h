#pragma once

#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// Pictures for the game scene by name. A picture that is missing is logged (by the caches) and
// shown as an empty sprite, so that a gap in the content leaves a gap on screen rather than
// stopping play.
class GameSprites {
public:
    // A sprite of the whole image file.
    static engine::Sprite* fromFile(const std::string& fileName);
    // The frame from the sprite-frame cache, or null (logged by the cache).
    static engine::SpriteFrame* frame(const std::string& frameName);
    // A sprite showing the cached frame.
    static engine::Sprite* fromFrame(const std::string& frameName);
};
