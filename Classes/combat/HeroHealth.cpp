/*
 * Applies hits to the hero and reports what each one changes. TakeHit lowers the points first, so
 * the bar, picture, warning and death all follow from the new value.
 */
#include "Classes/combat/HeroHealth.h"

namespace combat {

float HeroHealth::Percent() const {
    // A level without hit points leaves the hero at death's door from the start.
    if (maxHp_ <= 0) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(hp_) / maxHp_ * 100.0);
}

HeroHit HeroHealth::TakeHit(int damage) {
    hp_ -= damage;
    if (hp_ < 0) {
        hp_ = 0;
    }
    HeroHit hit;
    hit.percent = Percent();
    hit.barricadeImage = BarricadeImageFor(hit.percent);
    // One hit can start both: 100 points lost from 100 gives 0 %, which raises the warning and the
    // death together.
    if (hit.percent <= kWarningPercent && !warningOn_) {
        warningOn_ = true;
        hit.startWarning = true;
    }
    if (hp_ < 1 && !dead_) {
        dead_ = true;
        hit.startDeath = true;
    }
    return hit;
}

const char* BarricadeImageFor(float percent) {
    // Each limit belongs to the band below it: exactly 80 already gives a picture, and exactly 20
    // gives the last one.
    if (percent > 80.0f || percent <= 0.0f) {
        return nullptr;
    }
    if (percent > 60.0f) {
        return "zhangAi_1_3.png";
    }
    if (percent > 40.0f) {
        return "zhangAi_1_4.png";
    }
    if (percent > 20.0f) {
        return "zhangAi_1_5.png";
    }
    return "zhangAi_1_6.png";
}

}  // namespace combat
