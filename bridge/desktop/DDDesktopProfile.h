#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/DDFBFriend.h"

// The desktop player's stand-in for the phone's social services and offer wall, read from a
// JSON profile file:
//   {
//     "facebook": {"uid": "1001", "name": "Ada", "picture": "https://...", "accessToken": "...",
//                  "friends": [{"uid": "1002", "plays": true, "devices": "desktop"}]},
//     "weixin": {"installed": true, "timeline": true},
//     "offerWall": {"credits": [150, 50]}
//   }
// Every section and every member but the user ids is optional; unknown members are refused so
// that a misspelt one is not silently ignored.
struct DDDesktopProfile {
    struct Facebook {
        std::string uid;
        std::string name;
        std::string picture;
        std::string accessToken;
        std::vector<DDFBFriend> friends;
    };

    std::optional<Facebook> facebook;
    bool weixinInstalled = false;
    bool weixinTimeline = false;
    // Paid one by one, each time the offer wall is opened.
    std::vector<int> offerWallCredits;

    // Outside input: larger files, longer texts, deeper nesting and more friends are refused.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxTextBytes = 1024;
    static constexpr std::size_t kMaxFriends = 5000;
    static constexpr std::size_t kMaxCredits = 1000;

    // False with a one-line message naming the file and what is wrong with it.
    static bool load(const std::string& path, DDDesktopProfile& out, std::string& error);
    // False with a message naming the faulty member, as in "facebook.friends[2].uid: ...".
    static bool parse(std::string_view text, DDDesktopProfile& out, std::string& error);
};
