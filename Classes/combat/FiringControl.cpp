/*
 * Decides whether a touch fires the held weapon. TouchBegan checks the rounds, stores the aim,
 * tries the cooldown and only then spends a round, so a refused shot costs none. The current
 * weapon starts valid and ChangeWeapon drops bad indexes, which lets TouchBegan index the
 * cooldowns unchecked.
 */
#include "Classes/combat/FiringControl.h"

#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"

namespace combat {

namespace {

bool IsWeapon(int index) {
    return index >= 0 && index < kWeaponCount;
}

}  // namespace

FiringControl::FiringControl(const std::array<int, 4>& frequenciesMs, int grenades, int rockets)
    : frequencies_(frequenciesMs), grenades_(grenades), rockets_(rockets) {}

void FiringControl::ChangeWeapon(int index) {
    if (IsWeapon(index)) {
        current_ = index;
    }
}

// Null means the weapon needs no rounds, not that it is empty.
LauncherAmmo* FiringControl::AmmoOf(int index) {
    if (index == kGrenadeLauncher) {
        return &grenades_;
    }
    if (index == kRocketLauncher) {
        return &rockets_;
    }
    return nullptr;
}

bool FiringControl::TouchBegan(engine::Point location) {
    LauncherAmmo* ammo = AmmoOf(current_);
    // Leaving here keeps an empty launcher from moving the aim or reaching its cooldown.
    if (ammo != nullptr && !ammo->CanFire()) {
        return false;
    }
    // Stored before the cooldown test, so a touch that is too early to fire still moves the aim.
    aimPoint_ = ClampAimPoint(location);
    if (!cooldowns_[static_cast<std::size_t>(current_)].TryFire()) {
        return false;
    }
    if (ammo != nullptr) {
        ammo->Spend();
    }
    return true;
}

float FiringControl::CooldownTick(int index) {
    if (!IsWeapon(index)) {
        return 0.0f;
    }
    const auto k = static_cast<std::size_t>(index);
    return cooldowns_[k].Tick(frequencies_[k]);
}

bool FiringControl::IsCooling(int index) const {
    return IsWeapon(index) && cooldowns_[static_cast<std::size_t>(index)].IsCooling();
}

int FiringControl::Rounds(int index) const {
    if (index == kGrenadeLauncher) {
        return grenades_.Count();
    }
    if (index == kRocketLauncher) {
        return rockets_.Count();
    }
    return 0;
}

}  // namespace combat
