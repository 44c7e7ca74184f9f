/*
 * Keeps one process-wide base address, first taken from the build settings, and builds picture
 * addresses from it; a change affects only those built afterwards.
 */
#include "Classes/UI/KZFriendPicture.h"

#include "Classes/KZBuildSettings.h"

namespace KZFriendPicture {

namespace {

std::string& current() {
    static std::string url = KZBuildSettings::kFacebookGraphUrl;
    return url;
}

}  // namespace

const std::string& graphBaseUrl() {
    return current();
}

void setGraphBaseUrl(const std::string& url) {
    std::string base = url.empty() ? std::string(KZBuildSettings::kFacebookGraphUrl) : url;
    // Drops every trailing slash, since pictureUrl adds its own.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    current() = base;
}

std::string pictureUrl(std::uint64_t facebookUid) {
    return current() + "/" + std::to_string(facebookUid) + "/picture";
}

}  // namespace KZFriendPicture
