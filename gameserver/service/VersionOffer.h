#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

#include "gameserver/config/ServerSettings.h"

namespace gameserver {

// The update offer of a login answer ("SYS_APP_VERSION_INFO") for the client's version: offered
// below the latest version, forced below the minimum one.
class VersionOffer {
public:
    static Json::Value forClient(const ServerSettings& settings, std::string_view clientVersion,
                                 int deviceType);
    // Dotted versions compared part by part as numbers ("1.10" > "1.9"); a part's digits
    // count, whatever follows them ("2 beta" is 2); missing parts are 0.
    static int compare(std::string_view left, std::string_view right);
};

}  // namespace gameserver
