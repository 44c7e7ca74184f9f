#pragma once

namespace engine {

// Absorbs the rounding of summed frame deltas, so that an event due at exactly this frame
// happens in it rather than in the next.
inline constexpr double kTimeTolerance = 1e-6;
// The same for composite actions, which see their parent's progress as a float: its rounding
// is worth about 1e-7 of the parent's length.
inline constexpr double kCompositeTimeTolerance = 1e-5;

// A duration as the caller meant it. 0.1f is 0.100000001490116…; counted against frames of
// 1/60 s that excess adds up to a missed frame sooner or later. The shortest decimal that reads
// back as the same float is what was written in the source.
double intendedSeconds(float seconds);

}  // namespace engine
