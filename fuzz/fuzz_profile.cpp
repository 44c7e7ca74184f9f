// A player's profile file is outside input: whatever it holds, reading it gives a profile that
// keeps the limits or a one-line refusal, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/desktop/DDDesktopProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DDDesktopProfile profile;
    std::string error;
    const bool taken = DDDesktopProfile::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), profile, error);
    if (taken == !error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    if (taken && profile.facebook &&
        (profile.facebook->uid.empty() ||
         profile.facebook->friends.size() > DDDesktopProfile::kMaxFriends)) {
        __builtin_trap();
    }
    return 0;
}
