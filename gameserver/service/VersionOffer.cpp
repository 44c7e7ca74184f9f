/*
 * Decides from dotted version numbers whether a client is offered an update and whether it must
 * take it. Versions are consumed part by part through nextPart, which shortens the view it is
 * given.
 */
#include "gameserver/service/VersionOffer.h"

#include <charconv>

namespace gameserver {
namespace {

// The number at the front of the next part, and the rest after its dot.
std::uint64_t nextPart(std::string_view& text) {
    std::size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    std::uint64_t number = 0;
    std::from_chars(part.data(), part.data() + part.size(), number);
    return number;
}

}  // namespace

int VersionOffer::compare(std::string_view left, std::string_view right) {
    // Runs until both sides are used up, an empty side giving 0: "1.2" equals "1.2.0" but is below
    // "1.2.1".
    while (!left.empty() || !right.empty()) {
        std::uint64_t a = nextPart(left);
        std::uint64_t b = nextPart(right);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return 0;
}

Json::Value VersionOffer::forClient(const ServerSettings& settings, std::string_view clientVersion,
                                    int deviceType) {
    // An empty latest version turns offers off, and with them forced updates. With latest 2.0 and
    // minimum 1.5, client 1.7 is offered the update and 1.4 is forced.
    bool needUpdate =
        !settings.latestVersion.empty() && compare(clientVersion, settings.latestVersion) < 0;
    bool forced = needUpdate && !settings.minimumVersion.empty() &&
                  compare(clientVersion, settings.minimumVersion) < 0;
    Json::Value offer(Json::objectValue);
    offer["NEED_UP"] = needUpdate;
    offer["FUP"] = forced;
    offer["VERSION"] = settings.latestVersion;
    offer["DL_URL"] = settings.downloadUrl;
    offer["DEVICE_TYPE"] = deviceType;
    return offer;
}

}  // namespace gameserver
