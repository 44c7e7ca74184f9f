#pragma once

namespace engine {

// Posted with no object after the render device was lost and rebuilt; whatever keeps device
// state of its own rebuilds it on this.
inline constexpr char kEventComeToForeground[] = "event_come_to_foreground";

// Posted with no object after the window changed size (a resize, or a switch in or out of full
// screen) and the application has fitted its design area to it; whatever laid itself out from
// the window's size lays itself out again.
inline constexpr char kEventWindowResized[] = "event_window_resized";

}  // namespace engine
