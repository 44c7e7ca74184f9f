#pragma once

#include <optional>

#include "engine/base/Point.h"

// The short push a hit gives a zombie: away to the left, then back to where it was hit. It
// runs alongside the walk rather than interrupting it.
struct ZombieKnockBack {
    static constexpr float kPushSeconds = 0.05f;
    static constexpr float kReturnSeconds = 0.1f;

    engine::Point pushedTo;
    engine::Point backTo;

    // Nothing for a zombie whose displacement is 0.
    static std::optional<ZombieKnockBack> Zombie_Displacement_Back(int displacement,
                                                                   const engine::Point& current);
};
