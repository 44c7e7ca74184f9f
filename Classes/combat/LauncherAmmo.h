#pragma once

#include <string>

#include "engine/base/Point.h"

namespace combat {

// What a launcher's ammunition label shows and where it sits on its weapon button.
struct AmmoLabel {
    std::string text;
    engine::Point position;
    static constexpr int kGlyphSpacing = -10;
};

// One-digit counts sit further right so that they stay centred under the button's picture.
AmmoLabel AmmoLabelFor(int count, float itemWidth);

// A launcher's rounds for one level; a launcher without rounds stays selectable but never fires.
class LauncherAmmo {
public:
    explicit LauncherAmmo(int count) : count_(count) {}

    bool CanFire() const { return count_ > 0; }
    // Spends one round; returns false and changes nothing when none is left.
    bool Spend();
    int Count() const { return count_; }

private:
    int count_;
};

}  // namespace combat
