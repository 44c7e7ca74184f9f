/*
 * Grants the hint only if both the stored count and this run's flag allow it, then records the
 * showing in both.
 */
#include "Classes/KnifeFirstUseHint.h"

bool KnifeFirstUseHint::take(IntegerPreferences& preferences, DataManage& navigation) {
    const int shown = preferences.getIntegerForKey(kCountKey, 0);
    if (shown >= kMaxShows || navigation.knifeHintShown) {
        return false;
    }
    preferences.setIntegerForKey(kCountKey, shown + 1);
    navigation.knifeHintShown = true;
    return true;
}
