#pragma once

#include <string>

// Stand-in until the bridge lands: the device's name as the platform reports it.
namespace BKDeviceIdentity {
inline std::string deviceName() {
    return {};
}
}  // namespace BKDeviceIdentity
