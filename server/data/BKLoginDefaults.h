#pragma once

// Server settings that hold until a login answer (or the saved login data) brings the server's.
namespace BKDefaults {

inline constexpr bool tapjoySwitchOn = false;
inline constexpr float tapjoyProbabilit = 1.0f;
inline constexpr unsigned switches = 1;
inline constexpr float frozenSwitches = 1.0f;

}  // namespace BKDefaults
