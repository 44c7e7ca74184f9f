/*
 * Works out both ends of a hit's push: displacement 30 at x 200 gives 170 and then 200, with y
 * unchanged.
 */
#include "Classes/ZombieKnockBack.h"

std::optional<ZombieKnockBack> ZombieKnockBack::Zombie_Displacement_Back(
    int displacement, const engine::Point& current) {
    if (displacement == 0) {
        return std::nullopt;
    }
    return ZombieKnockBack{{current.x - static_cast<float>(displacement), current.y}, current};
}
