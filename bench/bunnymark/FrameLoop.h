#pragma once

namespace bunnymark {

// Every runner advances its bunnies by the same fixed step, whatever the wall clock does, so that
// all of them draw the same frames: frame n shows them n steps after the start.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace bunnymark
