#pragma once

#include <array>

#include "Classes/combat/LauncherAmmo.h"
#include "Classes/combat/WeaponCooldown.h"
#include "engine/base/Point.h"

namespace combat {

// The weapon in hand, the four cooldowns and the launchers' rounds: which touches fire.
class FiringControl {
public:
    // Cooldowns in milliseconds per weapon index, and the launchers' rounds for the level.
    FiringControl(const std::array<int, 4>& frequenciesMs, int grenades, int rockets);

    int CurrentWeapon() const { return current_; }
    // Switching ignores cooldowns and rounds: an empty launcher can be held, it just won't fire.
    // An index outside 0 ... 3 is ignored.
    void ChangeWeapon(int index);

    // A touch began. A launcher without rounds ignores it; otherwise the touch aims, and fires
    // unless the weapon cools down. A launcher's shot spends its round here.
    bool TouchBegan(engine::Point location);
    engine::Point AimPoint() const { return aimPoint_; }

    // One 0.1-second tick of a weapon's cooldown timer; returns its overlay percentage.
    float CooldownTick(int index);
    bool IsCooling(int index) const;
    // Rounds left in a launcher; 0 for the knife and the pistol, which need none.
    int Rounds(int index) const;

private:
    LauncherAmmo* AmmoOf(int index);

    std::array<int, 4> frequencies_;
    std::array<WeaponCooldown, 4> cooldowns_{};
    LauncherAmmo grenades_;
    LauncherAmmo rockets_;
    int current_ = 1;
    engine::Point aimPoint_;
};

// The knife's first-use hint shows at most five times ever and once per run of the game.
constexpr bool ShouldShowKnifeHint(int timesShownEver, bool shownThisRun) {
    return timesShownEver < 5 && !shownThisRun;
}

}  // namespace combat
