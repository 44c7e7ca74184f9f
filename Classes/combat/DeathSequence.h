#pragma once

namespace combat {

// The hero's death, timed from the lethal hit: the banner drops in, play stops, the banner
// waits and leaves, and the failure screen follows.
struct DeathSequence {
    static constexpr float kBannerDropSeconds = 1.0f;
    static constexpr float kBannerWaitSeconds = 2.0f;
    static constexpr float kBannerLeaveSeconds = 0.5f;

    // The red overlay fades in 5 opacity steps every 0.1 s until it is past 100.
    static constexpr float kOverlayStepSeconds = 0.1f;
    static constexpr int kOverlayStop = 100;
    static constexpr int NextOverlayOpacity(int opacity) { return (opacity + 5) % 256; }
    static constexpr bool OverlayDone(int opacity) { return opacity > kOverlayStop; }
};

}  // namespace combat
