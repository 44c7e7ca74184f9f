#pragma once

namespace engine {

// Posted with no object after the render device was lost and rebuilt; whatever keeps device
// state of its own rebuilds it on this.
inline constexpr char kEventComeToForeground[] = "event_come_to_foreground";

}  // namespace engine
