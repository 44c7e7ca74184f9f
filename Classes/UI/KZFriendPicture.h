#pragma once

#include <cstdint>
#include <string>

// Where friends' profile pictures come from: the Facebook Graph service, or whatever address
// stands in for it (a desktop test's local server). The default is a build setting.
namespace KZFriendPicture {

const std::string& graphBaseUrl();
// An empty address puts the build's default back; a trailing "/" is dropped.
void setGraphBaseUrl(const std::string& url);
// The picture of one Facebook user: the base address and "/<uid>/picture".
std::string pictureUrl(std::uint64_t facebookUid);

}  // namespace KZFriendPicture
