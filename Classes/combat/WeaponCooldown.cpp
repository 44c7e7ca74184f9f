/*
 * Holds a weapon back between shots: TryFire closes the gate and Tick reopens it.
 */
#include "Classes/combat/WeaponCooldown.h"

#include <limits>

namespace combat {

bool WeaponCooldown::TryFire() {
    if (cooling_) {
        return false;
    }
    cooling_ = true;
    return true;
}

float WeaponCooldown::Tick(int frequencyMs) {
    ticks_ += 1;
    const int q = frequencyMs / 100;
    // For 250 ms q is 2, so the ticks give 50, 100, then 150, which ends the cooldown; a q of 0
    // ends it on the first tick.
    const float percent = q == 0 ? std::numeric_limits<float>::infinity()
                                 : static_cast<float>(ticks_) / static_cast<float>(q) * 100.0f;
    if (percent > 100.0f) {
        ticks_ = 0;
        cooling_ = false;
        return 0.0f;
    }
    return percent;
}

}  // namespace combat
