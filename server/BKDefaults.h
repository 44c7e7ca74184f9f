#pragma once

// Build-time constants of the lives and the economy.
namespace BKDefaults {

// The full mark: the refill clock runs only while the stock is below it.
inline constexpr unsigned fullLives = 5;
// Stock of a new player: three times the full mark.
inline constexpr unsigned initLives = 15;
// Refill period until the server sends one.
inline constexpr unsigned secondsPerLife = 600;
// Interval of the two friends-lives polls.
inline constexpr unsigned secondsPolling = 300;
// Lives granted for a completed WeChat share.
inline constexpr unsigned weixinPlusLives = 1;
// Delay of the come-back reminder.
inline constexpr unsigned secondsOpenApp = 604800;
// Coin balance of a new player.
inline constexpr int coins = 500;

}  // namespace BKDefaults
