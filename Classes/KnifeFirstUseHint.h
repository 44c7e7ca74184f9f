#pragma once

#include "Classes/DataManage.h"
#include "Classes/IntegerPreferences.h"
#include "support/store/SHStoredKeys.h"

// Whether taking the knife shows its first-use hint: at most once per run of the process and at
// most five times in all, counted in the preferences.
class KnifeFirstUseHint {
public:
    static constexpr const char* kCountKey = SHStoredKeys::kKnifeFirstCount;
    static constexpr int kMaxShows = 5;

    // True when the hint is to be shown now; the showing is counted before the call returns.
    static bool take(IntegerPreferences& preferences, DataManage& navigation);
};
