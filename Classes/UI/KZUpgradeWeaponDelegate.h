#pragma once

class KZUpgradeWeapon;

// Told by the upgrade dialog after each grade bought.
class KZUpgradeWeaponDelegate {
public:
    virtual ~KZUpgradeWeaponDelegate() = default;
    virtual void upgradeDidFinished(KZUpgradeWeapon* /*dialog*/) {}
};
