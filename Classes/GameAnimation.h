#pragma once

#include <string>
#include <vector>

namespace engine {
class Animate;
class Sprite;
}  // namespace engine

// Animations of the game scene from picture names: sprite frames of the loaded sheets, or whole
// image files. A missing picture is left out (the caches log it), so a gap in the content
// shortens an animation instead of stopping play; the tests over the built sheets resolve every
// list the fight asks for (EffectFrames, ZombieAttackFrames, the boss deaths), so no gap ships.
class GameAnimation {
public:
    static engine::Animate* ofFrames(const std::vector<std::string>& frames, float delay,
                                     unsigned loops = 1);
    static engine::Animate* ofFiles(const std::vector<std::string>& files, float delay,
                                    unsigned loops = 1);
    // A sprite showing the first frame of the list, or an empty one.
    static engine::Sprite* firstFrame(const std::vector<std::string>& frames);
    // pattern formatted with first ... last, for example ("tu%04d.png", 1, 5).
    static std::vector<std::string> numbered(const char* pattern, int first, int last);
};
