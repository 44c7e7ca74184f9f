#pragma once

namespace combat {

// The damage a ranged hit carries is read when it lands, from the slot the most recent launch
// selected: a throw (kind 14) and a spit (kind 12) in flight together land alike.
class RangedDamage {
public:
    void LaunchThrow(int damage) {
        useThrow_ = true;
        throwDamage_ = damage;
    }
    void LaunchSpit(int damage) {
        useThrow_ = false;
        spitDamage_ = damage;
    }
    int LandingDamage() const { return useThrow_ ? throwDamage_ : spitDamage_; }

private:
    bool useThrow_ = false;
    int throwDamage_ = 0;
    int spitDamage_ = 0;
};

}  // namespace combat
