#pragma once

#include <string>

// Every preference key the game stores, in one place. Only kDeviceId goes through the
// protected store (SHUserDefault); the others are plain preferences. Types and defaults when
// absent are given beside each key.
namespace SHStoredKeys {

inline constexpr const char* kDeviceId = "SANDBOX_DEVICE_ID";          // protected string, ""
inline constexpr const char* kSettingSound = "SANDBOX_SETTING_SOUND";  // bool, true
inline constexpr const char* kSettingMusic = "SANDBOX_SETTING_MUSIC";  // bool, true
inline constexpr const char* kCoins = "SANDBOX_COINS";                 // int, BKDefaults::coins
inline constexpr const char* kLives = "SANDBOX_LIVES";                 // int, BKDefaults::initLives
inline constexpr const char* kSecondsPerLife =
    "SANDBOX_SECONDS_PER_LIFE";  // int, BKDefaults::secondsPerLife
inline constexpr const char* kLifeCountdownPresaveTime =
    "SANDBOX_LIFECOUNTDOWN_PRESAVE_TIME";                                            // double, 0.0
inline constexpr const char* kScene = "SANDBOX_SCENE";                               // int, 0
inline constexpr const char* kStage = "SANDBOX_STAGE";                               // int, 0
inline constexpr const char* kFacebookNick = "SANDBOX_FACEBOOK_NICK";                // string, ""
inline constexpr const char* kFacebookHeadUrl = "SANDBOX_FACEBOOK_HEADURL";          // string, ""
inline constexpr const char* kAcquireFbFriendList = "SANDBOX_ACQUIRE_FBFRIENDLIST";  // bool, false
inline constexpr const char* kLastScene = "LastScene";                               // int, 0
inline constexpr const char* kKnifeFirstCount = "Knife_First_Count";                 // int, 0

// "SANDBOX_WEAPON%d_GRADE": int, 0; one key per weapon index 0 ... 3.
inline std::string weaponGradeKey(int weaponIndex) {
    return "SANDBOX_WEAPON" + std::to_string(weaponIndex) + "_GRADE";
}

}  // namespace SHStoredKeys
