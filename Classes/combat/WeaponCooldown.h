#pragma once

namespace combat {

// One weapon's cooldown, counted in ticks of 0.1 s from its shot on. With q = frequency / 100
// (whole hundreds of milliseconds) the weapon is ready again on tick q + 1.
class WeaponCooldown {
public:
    // Starts the cooldown and returns true when the weapon is ready; a cooling weapon refuses.
    bool TryFire();

    // One 0.1-second tick; returns the overlay percentage, 0 once the cooldown has ended.
    float Tick(int frequencyMs);

    bool IsCooling() const { return cooling_; }
    int Ticks() const { return ticks_; }

private:
    bool cooling_ = false;
    int ticks_ = 0;
};

}  // namespace combat
