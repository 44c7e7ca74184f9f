#pragma once

#include <string>

// One Facebook friend as the platform reports it.
struct DDFBFriend {
    // Kept for the game's friend pickers; the platform never sets them.
    bool selected = false;
    bool invited = false;
    // The friend has the game.
    bool installed = false;
    // The friend's Facebook user id, decimal digits.
    std::string uid;
    // As the platform reports it.
    std::string devices;

    bool operator==(const DDFBFriend&) const = default;
};
