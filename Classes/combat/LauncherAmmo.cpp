/*
 * Places the count label and spends rounds one at a time, refusing once the count is no longer
 * positive.
 */
#include "Classes/combat/LauncherAmmo.h"

namespace combat {

AmmoLabel AmmoLabelFor(int count, float itemWidth) {
    const float x = (count < 10 ? 0.55f : 0.4f) * itemWidth;
    return {std::to_string(count), {x, 8.0f}};
}

bool LauncherAmmo::Spend() {
    if (!CanFire()) {
        return false;
    }
    count_ -= 1;
    return true;
}

}  // namespace combat
