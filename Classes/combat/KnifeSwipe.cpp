#include "Classes/combat/KnifeSwipe.h"

#include <algorithm>

#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"

namespace combat {

std::vector<engine::Point> KnifeSwipe::Move(engine::Point current, engine::Point previous) {
    const float d = GetTwoPointDistance(current, previous);
    length_ += d;
    std::vector<engine::Point> samples;
    if (length_ > kBudget) {
        return samples;
    }
    const float reach = 0.6f * kDesignWidth;
    current.x = std::max(current.x, reach);
    previous.x = std::max(previous.x, reach);
    // The count comes from the distance before the pull onto the reach line, the step after it.
    const int n = static_cast<int>(d);
    samples.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        samples.push_back(current + (previous - current) * static_cast<float>(i) / d);
    }
    return samples;
}

}  // namespace combat
